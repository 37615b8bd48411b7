#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/ComponentCast.h"

namespace engine {

class Component;

// The scene's components in registration order, with the lists the frame passes and the searches
// walk: the components whose type implements update, those that implement late_update, those
// waiting for their start, and, for each type searched by, the components of that type. A pass
// then costs what its own members cost, not what the whole scene holds.
//
// Lists hold positions in the registration order. A destroyed component leaves a null at its
// position until compact() closes the gaps; positions change only there (end of frame), and
// every list keeps registration order.
class ComponentLists {
public:
    enum Hook : std::uint8_t { kStart = 1, kUpdate = 2, kLateUpdate = 4 };

    void add(Component& c);
    void remove(Component& c);
    void clear();

    std::size_t size() const { return all_.size(); }
    // Counts every component that came or went: unchanged, a component seen before is still there.
    std::uint64_t changes() const { return changes_; }
    Component* at(std::size_t position) const { return all_[position]; }
    const std::vector<std::size_t>& updaters() const { return updaters_; }
    const std::vector<std::size_t>& late_updaters() const { return late_updaters_; }

    // The positions of the components that are a T (a subclass counts), in registration order.
    // The first search for a T walks every component once; after that the list is kept.
    template <class T>
    const std::vector<std::size_t>& of_type() {
        return of_type(component_type_id<T>(), [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; });
    }

    // Components whose start is due: queued when their on_enable is delivered, taken by the
    // scene's start pass (lowest position first).
    void queue_start(Component& c);
    bool start_queue_empty() const { return starting_.empty(); }
    std::size_t pop_start();  // the lowest queued position
    void requeue_start(const std::vector<std::size_t>& positions);

    // Closes the gaps once they are a quarter of the list.
    void compact_if_sparse();

private:
    struct Search {
        ComponentTypeTest test = nullptr;
        std::vector<std::size_t> members;
    };
    const std::vector<std::size_t>& of_type(std::uint32_t id, ComponentTypeTest test);
    bool fits(const Component& c, std::uint32_t search) const {
        return component_type_fits(c, search, searches_[search].test);
    }

    std::vector<Component*> all_;
    std::size_t nulls_ = 0;
    std::uint64_t changes_ = 0;
    std::vector<std::size_t> updaters_, late_updaters_;
    std::vector<std::size_t> starting_;  // a min-heap
    std::vector<Search> searches_;       // by type id; test is null until that type is searched by
    std::vector<std::uint32_t> active_searches_;
};

}  // namespace engine
