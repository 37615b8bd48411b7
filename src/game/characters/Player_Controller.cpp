/*
 * Makes the player's runner show a happy bubble when it overtakes a rival. On_Mouse_Down refills
 * the list of rivals to watch, and Check_Happy drops the dead ones and then looks for passes. A
 * passed rival leaves the list, so it can't count again until the next refill.
 */
#include "game/characters/Player_Controller.h"

#include "engine/scene/template/ComponentRegistry.h"
#include "engine/core/Trace.h"
#include "engine/scene/GameObject.h"
#include "game/ai/AI_Controller.h"
#include "game/characters/Character_Controller.h"
#include "game/foundation/Type_Emotion.h"
#include "game/game_flow/Game_Controller.h"

void Player_Controller::On_Mouse_Down() {
    m_All_AI_Check_Happy.clear();
    if (!Game_Controller::Instance) return;
    for (AI_Controller* ai : Game_Controller::Instance->Get_AI_Check_Happy()) m_All_AI_Check_Happy.emplace_back(ai);
}

void Player_Controller::Refresh_Data_AI_Check_Happy() {
    // Runs from the back because erase shifts later entries down: removing index 1 of 3 moves only
    // entry 2, already checked, and index 0 comes next.
    for (int i = static_cast<int>(m_All_AI_Check_Happy.size()) - 1; i >= 0; --i) {
        AI_Controller* ai = m_All_AI_Check_Happy[static_cast<std::size_t>(i)].get();
        if (!ai || ai->Get_Is_Die()) m_All_AI_Check_Happy.erase(m_All_AI_Check_Happy.begin() + i);
    }
}

bool Player_Controller::Check_Pass_AI() {
    Character_Controller* player = m_Character_Controller.get();
    if (!player) return false;
    const float z = player->transform().position().z;
    bool passed = false;
    for (int i = static_cast<int>(m_All_AI_Check_Happy.size()) - 1; i >= 0; --i) {
        AI_Controller* ai = m_All_AI_Check_Happy[static_cast<std::size_t>(i)].get();
        // Progress is measured along +z, and a tie is no pass: with the player at 12, a rival at
        // 11.5 counts and one at 12 stays listed.
        if (!ai || ai->Get_Is_Die() || ai->transform().position().z >= z) continue;
        engine::Trace::event("player_pass", {{"rival", ai->game_object().name()}});
        m_All_AI_Check_Happy.erase(m_All_AI_Check_Happy.begin() + i);
        passed = true;
    }
    return passed;
}

void Player_Controller::Check_Happy() {
    Character_Controller* player = m_Character_Controller.get();
    // Passes made while the player stands still stay pending, as the list is left untouched until
    // a check finds it moving.
    if (!player || !player->Get_Is_Moving()) return;
    Refresh_Data_AI_Check_Happy();
    if (Check_Pass_AI()) player->Play_Anim_Emoji(Type_Emotion::Happy);
}

void Player_Controller::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Player_Controller>("Player_Controller").field("m_Character_Controller", &Player_Controller::m_Character_Controller);
}
