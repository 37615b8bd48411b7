/*
 * Handles an object's side of activation and component attachment, updating its own state first
 * and leaving waking and notification to the scene.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Components go in reverse order of creation; the transform (first) goes last.
    while (!components_.empty()) components_.pop_back();
}

void GameObject::set_active(bool active) {
    if (active == active_self_) return;
    // Kept because refresh_active may change the flag. Under an inactive parent it stays false
    // either way, so no notification goes out.
    const bool was = active_in_hierarchy_;
    active_self_ = active;
    scene_->refresh_active(*this);
    if (was != active_in_hierarchy_) scene_->activation_changed(*this, active_in_hierarchy_);
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->game_object_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    // The transform counts as awake and enabled at once and returns before registration and
    // waking.
    if (auto* t = dynamic_cast<Transform*>(raw)) {
        transform_ = t;
        raw->awoken_ = true;
        raw->enable_sent_ = true;
        return;
    }
    scene_->register_component(*raw);
    if (scene_->build_depth_ > 0 || awake_deferred_) {
        // The flag lets the object enter deferred_wake_ only once, however many components are
        // attached while it is set.
        if (!awake_deferred_) {
            awake_deferred_ = true;
            scene_->deferred_wake_.push_back(this);
        }
        return;
    }
    if (active_in_hierarchy()) scene_->wake(*this);
}

}  // namespace engine
