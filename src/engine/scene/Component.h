#pragma once
#include <string>

#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Collider;

// A behaviour attached to a GameObject. The scene calls the hooks:
//   awake       when the object first becomes active (or at creation if it already is)
//   on_enable   after awake, and whenever the component becomes active and enabled again
//   start       before the component's first update
//   update      every frame while active and enabled
//   late_update after every update and tween of the frame
//   on_disable  when it stops being active and enabled (no trigger exit is sent)
//   on_destroy  when the destruction completes at the end of the frame
//   on_trigger_enter / on_trigger_exit  from the physics layer
class Component : public Object {
public:
    ~Component() override;

    GameObject& game_object() const { return *game_object_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    bool is_active_and_enabled() const;
    bool is_destroy_requested() const { return destroy_requested_; }
    bool has_awoken() const { return awoken_; }
    bool has_started() const { return started_; }

    // The component's type name as the template registry knows it ("" when unregistered).
    virtual std::string type_name() const { return {}; }

    virtual void on_trigger_enter(Collider& /*other*/) {}
    virtual void on_trigger_exit(Collider& /*other*/) {}

protected:
    virtual void awake() {}
    virtual void on_enable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void late_update() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* game_object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enable_sent_ = false;  // on_enable delivered and not yet matched by on_disable
    bool destroy_requested_ = false;
    std::size_t scene_index_ = 0;
};

}  // namespace engine
