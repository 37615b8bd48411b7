#pragma once
#include <glm/glm.hpp>

#include "engine/input/InputSystem.h"
#include "engine/scene/Component.h"

namespace engine {
class ComponentRegistry;
}

// The player's input record: the move vector and the jump request that the player's runner reads
// every frame. The engine's input actions write it (Move -> OnMove, Jump -> OnJump) while the
// component is enabled and steering is on (the home screen turns it off); the joystick and the
// jump button go through the runner instead.
class Player_Input_Manager : public engine::Component {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    glm::vec2 m_Move{0.0f};  // x = world x (sideways), y = world z (along the course)
    bool m_Is_Jump = false;

    void OnMove(const engine::InputValue& value);
    // A press sets the request whether or not the runner is grounded, so a press in the air jumps
    // at landing; a release clears it.
    void OnJump(const engine::InputValue& value);
    // Off: the keys and the gamepad leave the runner alone (a move they held ends); on again: a
    // move pressed meanwhile and still held takes over at once.
    void Set_Steering(bool is_Steering);

    std::string type_name() const override { return "Player_Input_Manager"; }

protected:
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

private:
    int m_Listener_Move = 0;
    int m_Listener_Jump = 0;
    bool m_Is_Action_Holding = false;  // the Move action, not the stick, took the controls
    bool m_Is_Steering = true;
    glm::vec2 m_Keys_Move{0.0f};        // the Move action's last value, steering or not
};
