/*
 * Keeps components in one array and lets the other lists refer to them by position, so a removal
 * only blanks a slot and compaction later renumbers all the lists together. Type searches rest on
 * a table that remembers the answer for each pair of type ids, while pending starts sit in a
 * min-heap of positions.
 */
#include "engine/scene/ComponentLists.h"

#include <algorithm>
#include <atomic>
#include <functional>

#include "engine/scene/Component.h"

namespace engine {

std::uint32_t next_component_type_id() {
    // Process-wide: a type's id is fixed at its first use and is the same in every engine.
    static std::atomic<std::uint32_t> next{1};
    return next++;
}

bool component_type_fits(const Component& c, std::uint32_t asked, ComponentTypeTest test) {
    const std::uint32_t own = c.type_id();
    if (own == 0) return test(&c);  // not made by add_component: no row of its own
    // By the component's own type, then the type asked about; -1 not known yet.
    thread_local std::vector<std::vector<std::int8_t>> known;
    if (own >= known.size()) known.resize(own + 1);
    auto& row = known[own];
    if (asked >= row.size()) row.resize(asked + 1, -1);
    // The test runs on this one instance but its answer stands for the whole type: with own 3 and
    // asked 7, known[3][7] goes from -1 to 0 or 1 and later calls skip the cast.
    if (row[asked] < 0) row[asked] = test(&c) ? 1 : 0;
    return row[asked] == 1;
}

void ComponentLists::add(Component& c) {
    const std::size_t position = all_.size();
    c.scene_index_ = position;
    all_.push_back(&c);
    ++changes_;
    if (c.hooks_ & kUpdate) updaters_.push_back(position);
    if (c.hooks_ & kLateUpdate) late_updaters_.push_back(position);
    for (std::uint32_t s : active_searches_)
        if (fits(c, s)) searches_[s].members.push_back(position);
}

void ComponentLists::remove(Component& c) {
    // The slot check makes a second remove, or one after clear(), do nothing, so nulls_ is not
    // counted twice. The other lists keep the position, so whoever walks them must expect null
    // from at().
    if (c.scene_index_ < all_.size() && all_[c.scene_index_] == &c) {
        all_[c.scene_index_] = nullptr;
        ++nulls_;
        ++changes_;
    }
}

void ComponentLists::clear() {
    all_.clear();
    ++changes_;
    nulls_ = 0;
    updaters_.clear();
    late_updaters_.clear();
    starting_.clear();
    // The searches stay active, so components added later still join their lists.
    for (std::uint32_t s : active_searches_) searches_[s].members.clear();
}

const std::vector<std::size_t>& ComponentLists::of_type(std::uint32_t id, ComponentTypeTest test) {
    if (id >= searches_.size()) searches_.resize(id + 1);
    Search& s = searches_[id];
    if (!s.test) {
        // Stored before the walk because fits() reads the test from this entry. The walk picks up
        // the components already present; once the id is active, add() appends the later ones.
        s.test = test;
        active_searches_.push_back(id);
        for (std::size_t i = 0; i < all_.size(); ++i)
            if (all_[i] && fits(*all_[i], id)) s.members.push_back(i);
    }
    return s.members;
}

void ComponentLists::queue_start(Component& c) {
    if (c.start_queued_) return;
    c.start_queued_ = true;
    starting_.push_back(c.scene_index_);
    // std::greater puts the lowest position at the front, and pop_start() must use the same
    // ordering.
    std::push_heap(starting_.begin(), starting_.end(), std::greater<>());
}

std::size_t ComponentLists::pop_start() {
    // The queue must not be empty. The position of a component removed while waiting still comes
    // out, so the caller may find null there.
    std::pop_heap(starting_.begin(), starting_.end(), std::greater<>());
    const std::size_t position = starting_.back();
    starting_.pop_back();
    if (Component* c = all_[position]) c->start_queued_ = false;
    return position;
}

void ComponentLists::requeue_start(const std::vector<std::size_t>& positions) {
    for (std::size_t p : positions)
        if (Component* c = all_[p]) queue_start(*c);
}

void ComponentLists::compact_if_sparse() {
    // Both limits must be passed: 65 gaps in 200 slots compact, since 260 exceeds 200, but 65 gaps
    // in 300 slots wait.
    if (nulls_ <= 64 || nulls_ * 4 <= all_.size()) return;
    constexpr std::size_t kGone = ~std::size_t{0};
    std::vector<std::size_t> moved(all_.size(), kGone);
    std::size_t w = 0;
    for (std::size_t i = 0; i < all_.size(); ++i)
        if (Component* c = all_[i]) {
            moved[i] = w;
            c->scene_index_ = w;
            all_[w++] = c;
        }
    all_.resize(w);
    nulls_ = 0;
    auto remap = [&](std::vector<std::size_t>& list) {
        // k never overtakes the element being read, so the list can be rewritten in place. With
        // slots A, null, B, moved is 0, gone, 1, and a list 0, 1, 2 becomes 0, 1.
        std::size_t k = 0;
        for (std::size_t p : list)
            if (moved[p] != kGone) list[k++] = moved[p];
        list.resize(k);
    };
    remap(updaters_);
    remap(late_updaters_);
    for (std::uint32_t s : active_searches_) remap(searches_[s].members);
    // The order of positions is kept, so the queue stays a heap once the gaps are gone.
    remap(starting_);
    // Dropped entries shift the rest to other heap slots, which can break the order between parent
    // and child.
    std::make_heap(starting_.begin(), starting_.end(), std::greater<>());
}

}  // namespace engine
