#include "engine/scene/GameObject.h"

#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Components go in reverse order of creation; the transform (first) goes last.
    while (!components_.empty()) components_.pop_back();
}

bool GameObject::active_in_hierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->game_object().active_self_) return false;
    return true;
}

void GameObject::set_active(bool active) {
    if (active == active_self_) return;
    const bool was = active_in_hierarchy();
    active_self_ = active;
    const bool now = active_in_hierarchy();
    if (was != now) scene_->activation_changed(*this, now);
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->game_object_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (auto* t = dynamic_cast<Transform*>(raw)) {
        transform_ = t;
        raw->awoken_ = true;
        raw->enable_sent_ = true;
        return;
    }
    scene_->register_component(*raw);
    if (scene_->build_depth_ > 0 || awake_deferred_) {
        if (!awake_deferred_) {
            awake_deferred_ = true;
            scene_->deferred_wake_.push_back(this);
        }
        return;
    }
    if (active_in_hierarchy()) scene_->wake(*this);
}

}  // namespace engine
