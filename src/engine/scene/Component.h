#pragma once
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/scene/ComponentLists.h"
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
    // component_type_id of its own type (0 when it was not made by GameObject::add_component).
    std::uint32_t type_id() const { return type_id_; }

    // The component's type name as the template registry knows it ("" when unregistered).
    virtual std::string type_name() const { return {}; }

    virtual void on_trigger_enter(Collider& /*other*/) {}
    virtual void on_trigger_exit(Collider& /*other*/) {}

    // Which of start, update and late_update the type T overrides (ComponentLists::Hook bits):
    // the scene's passes visit only the components whose type has the hook. A hook overridden
    // where this class cannot name it counts as overridden.
    template <class T>
    static constexpr std::uint8_t implemented_hooks() {
        std::uint8_t hooks = 0;
        if constexpr (!requires { &T::start; }) hooks |= ComponentLists::kStart;
        else if constexpr (!std::is_same_v<decltype(&T::start), void (Component::*)()>) hooks |= ComponentLists::kStart;
        if constexpr (!requires { &T::update; }) hooks |= ComponentLists::kUpdate;
        else if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) hooks |= ComponentLists::kUpdate;
        if constexpr (!requires { &T::late_update; }) hooks |= ComponentLists::kLateUpdate;
        else if constexpr (!std::is_same_v<decltype(&T::late_update), void (Component::*)()>) hooks |= ComponentLists::kLateUpdate;
        return hooks;
    }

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
    friend class ComponentLists;
    GameObject* game_object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enable_sent_ = false;  // on_enable delivered and not yet matched by on_disable
    bool destroy_requested_ = false;
    bool start_queued_ = false;
    std::uint8_t hooks_ = 0;       // ComponentLists::Hook bits of its type
    std::uint32_t type_id_ = 0;    // component_type_id of its own type
    std::size_t scene_index_ = 0;  // position in the scene's ComponentLists
};

}  // namespace engine
