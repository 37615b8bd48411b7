#include "game/characters/Player_Input_Manager.h"

void Player_Input_Manager::OnMove(const engine::InputValue& value) { m_Move = value.get_vector2(); }

void Player_Input_Manager::OnJump(const engine::InputValue& value) { m_Is_Jump = value.is_pressed(); }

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
