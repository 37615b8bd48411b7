#include "game/ai/AI_Controller.h"

#include "engine/scene/template/ComponentRegistry.h"
#include "game/characters/Character_Controller.h"
#include "game/level/Bridge_Controller.h"
#include "game/level/Collision_Change_Parent.h"

void AI_Controller::Loop_Update() {
    // The steering brain is not written yet: the runner keeps the input it was given.
}

void AI_Controller::Change_State_Is_Ground() {
    auto* body = m_Character_Controller.get();
    if (!body || !body->Get_Is_Ground()) return;
    if (auto* trigger = body->Get_Collision_Change_Parent())
        Set_Stop_Move(trigger->Get_Type_Action_AI() == Type_Action_AI::Stand);
}

void AI_Controller::Set_Stop_Move(bool is_Stop) {
    m_Is_Stop_Move = is_Stop;
    if (auto* body = m_Character_Controller.get()) body->Set_Stop_Move(is_Stop);
}

void AI_Controller::Set_Is_New_Game_Play() {
    auto* body = m_Character_Controller.get();
    if (!body) return;
    body->Update_New_Skin();
    body->On_Restart(false);
}

void AI_Controller::On_Restart() {
    m_Target_Move = nullptr;
    m_Is_Jump = false;
    m_Is_Thinking = false;
    m_Is_Pass_Player = false;
    m_Is_Stop_Move = false;
}

void AI_Controller::Set_Is_In_Bridge(Bridge_Controller* bridge_Controller, bool is_In_Bridge) {
    m_Bridge_Controller = bridge_Controller;
    m_Target_Move_In_Bridge = nullptr;
    m_Is_In_Bridge = is_In_Bridge;
    if (is_In_Bridge)
        m_Tween_Loop_Jump.kill();  // no random hop on the tiles
    else
        m_Target_Move = nullptr;   // choose a waypoint again past the bridge
    m_Id_Tile_Bridge_Moved.clear();
}

bool AI_Controller::Get_Is_Die() const {
    auto* body = m_Character_Controller.get();
    return body && body->Get_Is_Died();
}

void AI_Controller::on_destroy() {
    m_Tween_Thinking.kill();
    m_Tween_Loop_Jump.kill();
}

void AI_Controller::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<AI_Controller>("AI_Controller")
        .field("m_Type_AI", &AI_Controller::m_Type_AI)
        .field("m_Character_Controller", &AI_Controller::m_Character_Controller);
}
