/*
 * Runs objects and their components from creation to freeing. New objects wake through BuildScope
 * or activation_changed; enable_component then queues a first start, which run_starts delivers
 * ahead of the updates. Destroy requests only set marks and fill pending lists, so pointers stay
 * valid through the frame until end_of_frame frees the objects and carries out a waiting load.
 * Hooks may create, move, disable or destroy things at nearly any point, so loops here go by
 * index, walk copies, or test state again before each call.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Check.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Parents come before their children in the output; destroy_now relies on this and walks it
// backwards to free children first.
void collect_subtree(GameObject& go, std::vector<GameObject*>& out) {
    out.push_back(&go);
    for (Transform* c : go.transform().children()) collect_subtree(c->game_object(), out);
}
}  // namespace

Scene::Scene() = default;
Scene::~Scene() { destroy_everything(); }

// Callers set awoken_, started_ or enable_sent_ before coming here, so a hook that throws counts
// as delivered and is not tried again.
void Scene::guarded(const char* hook, Component& c, void (*fn)(Component&)) {
    try {
        fn(c);
    } catch (...) {
        Log::error(std::string("exception in ") + hook + " of '" + c.game_object().name() + "': " + current_exception_text());
    }
}

Scene::BuildScope::BuildScope(Scene& s) : scene_(s) { ++scene_.build_depth_; }
// Scopes nest, and just the outermost one wakes objects: an instantiate inside a load's builder
// takes the depth from 2 to 1 and returns, then the load's own scope reaches 0.
Scene::BuildScope::~BuildScope() {
    if (--scene_.build_depth_ > 0) return;
    // The list is moved out first because an awake may open and close a scope of its own, which
    // would work on deferred_wake_ during this walk.
    auto pending = std::move(scene_.deferred_wake_);
    scene_.deferred_wake_.clear();
    // All marks are cleared before the first hook, since activation_changed ignores marked
    // objects. If a hook activates a later object it wakes at once, and the wake below then finds
    // its flags set and repeats nothing.
    for (GameObject* go : pending) go->awake_deferred_ = false;
    for (GameObject* go : pending)
        if (!go->destroy_requested_ && go->active_in_hierarchy()) scene_.wake(*go);
}

GameObject& Scene::create(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& go = *owned;
    // The object's slot in objects_, which lets destroy_now remove it without a search. It must be
    // kept right whenever objects_ is reordered.
    go.scene_index_ = objects_.size();
    objects_.push_back(std::move(owned));
    // This has to come before the linking below, which goes through go.transform_.
    go.add_component<Transform>();
    if (parent) {
        go.transform_->parent_ = parent;
        parent->children_.push_back(go.transform_);
        go.active_in_hierarchy_ = parent->game_object().active_in_hierarchy_;
    } else {
        roots_.push_back(go.transform_);
    }
    return go;
}

GameObject& Scene::instantiate(const Template& t, Transform* parent, glm::vec3 local_position) {
    // Holds back waking until the parent and position are set, so awake sees the object in its
    // final place.
    BuildScope scope(*this);
    GameObject& root = t.build(*this, parent);
    // A template may not have used the parent it was given. The local pose is kept, as the
    // position is overwritten next anyway.
    if (root.transform().parent() != parent) root.transform().set_parent(parent, false);
    root.transform().set_local_position(local_position);
    return root;
}

void Scene::register_component(Component& c) { lists_.add(c); }

// Updates the kept flags without calling hooks; activation_changed delivers those afterwards. An
// object with active_self_ off under a parent just switched on stays false, so the walk ends
// there.
void Scene::refresh_active(GameObject& go) {
    const Transform* parent = go.transform().parent();
    const bool now = go.active_self_ && (!parent || parent->game_object().active_in_hierarchy_);
    if (now == go.active_in_hierarchy_) return;  // the subtree below follows from this object
    go.active_in_hierarchy_ = now;
    for (Transform* c : go.transform().children()) refresh_active(c->game_object());
}

// Each component gets awake and then on_enable before the next one is looked at. Size and object
// state are read again each round because a hook may add components, deactivate the object or ask
// for its destruction.
void Scene::wake(GameObject& go) {
    for (std::size_t i = 0; i < go.components_.size(); ++i) {
        if (go.destroy_requested_ || !go.active_in_hierarchy()) return;
        Component& c = *go.components_[i];
        if (c.destroy_requested_) continue;
        if (!c.awoken_) {
            c.awoken_ = true;
            guarded("awake", c, [](Component& x) { x.awake(); });
        }
        if (c.enabled_ && !c.enable_sent_ && !go.destroy_requested_ && go.active_in_hierarchy()) enable_component(c);
    }
}

// enable_sent_ pairs the hooks: on_enable is not sent twice without an on_disable between, and a
// component that never had on_enable gets no on_disable.
void Scene::enable_component(Component& c) {
    if (c.enable_sent_ || !c.enabled_ || !c.game_object().active_in_hierarchy()) return;
    c.enable_sent_ = true;
    // A component that has started is not queued again, so switching it off and on repeats
    // on_enable but not start.
    if (!c.started_) lists_.queue_start(c);
    guarded("on_enable", c, [](Component& x) { x.on_enable(); });
}

void Scene::disable_component(Component& c) {
    if (!c.enable_sent_) return;
    c.enable_sent_ = false;
    guarded("on_disable", c, [](Component& x) { x.on_disable(); });
}

void Scene::activation_changed(GameObject& go, bool now_active) {
    // The object is still waiting for its build scope to close, which checks its active state
    // then. The walk does not go below it either.
    if (go.awake_deferred_) return;
    if (now_active) {
        wake(go);
    } else {
        for (std::size_t i = 0; i < go.components_.size(); ++i) disable_component(*go.components_[i]);
    }
    // Children may be added, removed or moved by the hooks: walk a copy, and only those whose
    // state still is the one being delivered.
    const auto children = go.transform().children();
    // A child with active_self_ off was inactive before and after the change, so neither it nor
    // its subtree hears of it.
    for (Transform* c : children)
        if (c->game_object().active_in_hierarchy_ == now_active && c->game_object().active_self_)
            activation_changed(c->game_object(), now_active);
}

void Scene::destroy(GameObject* go) {
    // A request is remembered even when an ancestor's already covers it: the object may be
    // moved out of that ancestor before the frame ends.
    if (!go || std::find(pending_objects_.begin(), pending_objects_.end(), go) != pending_objects_.end()) return;
    ++requests_;
    std::vector<GameObject*> tree;
    collect_subtree(*go, tree);
    // The whole subtree is marked at once, so searches and frame steps skip it for the rest of the
    // frame although it still exists.
    for (GameObject* o : tree) o->destroy_requested_ = true;
    pending_objects_.push_back(go);
}

void Scene::destroy(Component* c) {
    if (!c || c->destroy_requested_) return;
    ++requests_;
    if (dynamic_cast<Transform*>(c)) {  // a transform goes only with its object
        destroy(&c->game_object());
        return;
    }
    c->destroy_requested_ = true;
    pending_components_.push_back(c);
}

// The mark goes on the root because end_of_frame tests roots alone; the whole tree containing go
// therefore survives.
void Scene::dont_destroy_on_load(GameObject& go) { go.transform().root()->game_object().persistent_ = true; }

// Nothing happens until end_of_frame. A second call before then replaces the first builder.
void Scene::load(Builder builder) {
    load_pending_ = true;
    pending_builder_ = std::move(builder);
}

// Before any load has run, last_builder_ is empty: the objects that do not persist are then
// destroyed and nothing is built.
void Scene::reload() { load(last_builder_); }

void Scene::reparented(GameObject& go) {
    ++requests_;
    auto explicitly_requested = [&](GameObject* o) {
        return std::find(pending_objects_.begin(), pending_objects_.end(), o) != pending_objects_.end();
    };
    bool doomed = false;
    // The walk starts at go itself, so its own request counts as well as an ancestor's.
    for (Transform* t = &go.transform(); t; t = t->parent())
        if (explicitly_requested(&t->game_object())) doomed = true;
    std::vector<GameObject*> tree;
    collect_subtree(go, tree);
    if (doomed) {
        for (GameObject* o : tree) o->destroy_requested_ = true;
        return;
    }
    if (!go.destroy_requested_) return;
    // Moved out of a doomed parent: it lives on, unless it or a part of it was asked to go.
    for (GameObject* o : tree) o->destroy_requested_ = false;
    // Say A is doomed, holds B, and B holds C, which was also requested. Moving B to the root
    // clears B and C, then this marks C again, so B lives and C goes.
    for (GameObject* o : tree)
        if (explicitly_requested(o)) {
            std::vector<GameObject*> sub;
            collect_subtree(*o, sub);
            for (GameObject* d : sub) d->destroy_requested_ = true;
        }
}

void Scene::add_root(Transform& t) { roots_.push_back(&t); }
void Scene::remove_root(Transform& t) { roots_.erase(std::remove(roots_.begin(), roots_.end(), &t), roots_.end()); }

GameObject* Scene::find(std::string_view name) const {
    for (auto& o : objects_)
        if (o->name_ == name && !o->destroy_requested_ && o->active_in_hierarchy()) return o.get();
    return nullptr;
}

GameObject* Scene::find_with_tag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o->tag_ == tag && !o->destroy_requested_ && o->active_in_hierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::find_all_with_tag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o->tag_ == tag && !o->destroy_requested_ && o->active_in_hierarchy()) out.push_back(o.get());
    return out;
}

// Asked right before each hook, since an earlier hook in the same walk may have changed the
// answer. Null stands for a position whose component is gone.
static bool steppable(const Component* c) {
    return c && c->enabled() && !c->is_destroy_requested() && !c->game_object().is_destroy_requested() &&
           c->has_awoken() && c->game_object().active_in_hierarchy();
}

// Starts in registration order, as a walk over every component would give them: a component
// that becomes due behind the walk's position, or was registered during this frame, starts in
// the next frame. A due component that cannot step now waits for its next on_enable, unless
// only a pending destruction holds it (it may be moved out of a doomed parent).
void Scene::run_starts(std::size_t registered) {
    std::size_t reached = 0;
    start_later_.clear();
    while (!lists_.start_queue_empty()) {
        const std::size_t p = lists_.pop_start();
        Component* c = lists_.at(p);
        if (!c || c->started_) continue;
        // With reached at 5, a start that makes position 3 due leaves it for the next frame, while
        // 7 may still start in this pass.
        if (p >= registered || p < reached) {
            start_later_.push_back(p);
            continue;
        }
        reached = p;
        if (steppable(c)) {
            c->started_ = true;
            guarded("start", *c, [](Component& x) { x.start(); });
        } else if (c->enable_sent_ && c->enabled_) {
            // Otherwise the entry is dropped, and enable_component queues it again at the next
            // on_enable.
            start_later_.push_back(p);
        }
    }
    // Put back after the loop, since requeueing inside it would keep the queue from ever emptying.
    lists_.requeue_start(start_later_);
}

void Scene::run_update() {
    // Taken before the starts, so components registered by a start or an update have positions
    // from n up and are left out this frame.
    const std::size_t n = lists_.size();
    run_starts(n);
    const auto& updaters = lists_.updaters();
    for (std::size_t k = 0; k < updaters.size() && updaters[k] < n; ++k) {
        Component* c = lists_.at(updaters[k]);
        if (steppable(c) && c->started_) guarded("update", *c, [](Component& x) { x.update(); });
    }
}

void Scene::run_late_update() {
    // Counted afresh, so components registered during run_update are within range, but without
    // started_ they are still passed over.
    const std::size_t n = lists_.size();
    const auto& late = lists_.late_updaters();
    for (std::size_t k = 0; k < late.size() && late[k] < n; ++k) {
        Component* c = lists_.at(late[k]);
        if (steppable(c) && c->started_) guarded("late_update", *c, [](Component& x) { x.late_update(); });
    }
}

// The hooks run while the component is still listed and owned; erasing it from components_ frees
// it, so c must not be used after that. A component that never awoke gets no on_destroy.
void Scene::destroy_component_now(Component& c) {
    disable_component(c);
    if (c.awoken_) guarded("on_destroy", c, [](Component& x) { x.on_destroy(); });
    lists_.remove(c);
    auto& list = c.game_object_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void Scene::destroy_now(GameObject& top) {
    std::vector<GameObject*> tree;
    collect_subtree(top, tree);
    for (GameObject* o : tree) o->destroy_requested_ = true;
    // The whole tree gets on_disable before any on_destroy, and nothing is freed until both passes
    // end, so hooks can still reach the other objects of the tree.
    for (GameObject* o : tree)
        for (std::size_t i = 0; i < o->components_.size(); ++i) disable_component(*o->components_[i]);
    for (GameObject* o : tree)
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.awoken_ && dynamic_cast<Transform*>(&c) == nullptr)
                guarded("on_destroy", c, [](Component& x) { x.on_destroy(); });
        }
    // The hooks may have re-parented or created objects: collect again before freeing.
    tree.clear();
    collect_subtree(top, tree);
    Transform& t = top.transform();
    // Unlinks the top first, so that neither a surviving parent nor roots_ keeps a pointer to it.
    if (t.parent_) {
        auto& sib = t.parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &t), sib.end());
        t.parent_ = nullptr;
    } else {
        remove_root(t);
    }
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* o = *it;
        for (auto& c : o->components_)
            if (c.get() != o->transform_) lists_.remove(*c);
        // Hooks may have queued parts of this object again; left in these lists, they would be
        // used after being freed.
        pending_components_.erase(std::remove_if(pending_components_.begin(), pending_components_.end(),
                                                 [&](Component* pc) { return &pc->game_object() == o; }),
                                  pending_components_.end());
        deferred_wake_.erase(std::remove(deferred_wake_.begin(), deferred_wake_.end(), o), deferred_wake_.end());
        pending_objects_.erase(std::remove(pending_objects_.begin(), pending_objects_.end(), o), pending_objects_.end());
        const std::size_t idx = o->scene_index_;
        if (idx != objects_.size() - 1) {
            // Fills the gap with the last object: removing B from A, B, C, D leaves A, D, C. Order
            // in objects_, and so which duplicate find returns, can change with a destruction.
            std::swap(objects_[idx], objects_.back());
            objects_[idx]->scene_index_ = idx;
        }
        objects_.pop_back();  // frees the object; its references now read as null
    }
}

void Scene::finish_destructions() {
    // Hooks may ask for more destructions, which land in the emptied lists and are handled in
    // another round.
    while (!pending_objects_.empty() || !pending_components_.empty()) {
        auto comps = std::move(pending_components_);
        pending_components_.clear();
        for (Component* c : comps) destroy_component_now(*c);

        auto objs = std::move(pending_objects_);
        pending_objects_.clear();
        // Only the topmost requested objects: their subtrees go with them.
        std::vector<GameObject*> tops;
        // If A and its child B were both requested, only A is kept, since destroying A frees B.
        // The choice is made before anything is freed because it reads the parents.
        for (GameObject* o : objs) {
            Transform* p = o->transform().parent();
            if (!p || !p->game_object().destroy_requested_) tops.push_back(o);
        }
        for (GameObject* o : tops) destroy_now(*o);
    }
}

void Scene::end_of_frame() {
    finish_destructions();
    if (load_pending_) {
        // Cleared before hooks and builder run, so a load they ask for stays pending until the
        // next frame's end.
        load_pending_ = false;
        Builder b = std::move(pending_builder_);
        pending_builder_ = nullptr;
        const auto roots = roots_;
        for (Transform* r : roots)
            if (!r->game_object().persistent_) destroy(&r->game_object());
        finish_destructions();
        ++load_count_;
        last_builder_ = b;
        if (b) {
            BuildScope scope(*this);
            b(*this);
        }
    }
    // Done last, when no update walk is holding positions into lists_.
    lists_.compact_if_sparse();
}

void Scene::destroy_everything() {
    tearing_down_ = true;
    finish_destructions();
    // Hooks may create new roots, so this repeats until none are left. Persistent objects go too.
    while (!roots_.empty()) {
        const auto roots = roots_;
        for (Transform* r : roots) {
            // An earlier hook may have freed or re-parented this root, so the pointer is only
            // compared until it is found in roots_.
            if (std::find(roots_.begin(), roots_.end(), r) == roots_.end()) continue;
            destroy_now(r->game_object());
        }
        finish_destructions();
    }
    objects_.clear();
    lists_.clear();
}

}  // namespace engine
