#include "game/characters/Player_Input_Manager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "game/characters/Character_Controller.h"

void Player_Input_Manager::OnMove(const engine::InputValue& value) {
    m_Keys_Move = value.get_vector2();
    if (!m_Is_Steering) return;
    m_Move = value.get_vector2();
    // Keys and the gamepad take the runner's controls as the on-screen stick does: a runner
    // standing on a platform has its mover off until its controls are taken, and could otherwise
    // never walk off again.
    auto* body = game_object().get_component<Character_Controller>();
    if (!body) return;
    const bool moving = m_Move != glm::vec2(0.0f);
    if (moving && !body->Get_Is_Moving()) {
        body->On_Move_Start();
        m_Is_Action_Holding = true;
    } else if (!moving && m_Is_Action_Holding) {
        m_Is_Action_Holding = false;
        if (body->Get_Is_Moving()) body->On_Move_End();
    }
}

void Player_Input_Manager::OnJump(const engine::InputValue& value) {
    if (m_Is_Steering) m_Is_Jump = value.is_pressed();
}

void Player_Input_Manager::Set_Steering(bool is_Steering) {
    if (m_Is_Steering == is_Steering) return;
    if (!is_Steering) {
        // What the keys held goes with them; if they still hold it, it waits for the race.
        if (m_Is_Action_Holding) {
            const glm::vec2 held = m_Keys_Move;
            OnMove({});
            m_Keys_Move = held;
        }
        m_Is_Jump = false;
        m_Is_Steering = false;
        return;
    }
    m_Is_Steering = true;
    // A move pressed while steering was off and still held takes over at once; a held jump
    // waits for its next press.
    if (m_Keys_Move != glm::vec2(0.0f)) OnMove({m_Keys_Move, false});
}

void Player_Input_Manager::on_enable() {
    auto* input = engine::InputSystem::current();
    if (!input || m_Listener_Move) return;
    m_Listener_Move = input->add_move_listener([this](const engine::InputValue& v) { OnMove(v); });
    m_Listener_Jump = input->add_jump_listener([this](const engine::InputValue& v) { OnJump(v); });
}

void Player_Input_Manager::on_disable() {
    if (auto* input = engine::InputSystem::current()) {
        if (m_Listener_Move) input->remove_listener(m_Listener_Move);
        if (m_Listener_Jump) input->remove_listener(m_Listener_Jump);
    }
    m_Listener_Move = m_Listener_Jump = 0;
}

void Player_Input_Manager::on_destroy() { on_disable(); }

void Player_Input_Manager::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Player_Input_Manager>("Player_Input_Manager");
}
