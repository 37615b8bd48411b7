/*
 * Answers a component's questions through its owning object and turns changes of the enabled flag
 * into calls on the scene.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

Component::~Component() = default;

// game_object_ is null until GameObject::attach sets it, so neither accessor may be used in a
// component's constructor.
Transform& Component::transform() const { return game_object_->transform(); }
Scene& Component::scene() const { return game_object_->scene(); }

bool Component::is_active_and_enabled() const { return enabled_ && game_object_->active_in_hierarchy(); }

void Component::set_enabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // Before awake only the flag is stored, and a component awaiting destruction gets no further
    // enable or disable calls from here.
    if (!awoken_ || destroy_requested_) return;
    if (enabled)
        game_object_->scene().enable_component(*this);
    else
        game_object_->scene().disable_component(*this);
}

}  // namespace engine
