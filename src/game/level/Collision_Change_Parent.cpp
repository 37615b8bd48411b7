#include "game/level/Collision_Change_Parent.h"

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "game/ai/AI_Controller.h"
#include "game/characters/Character_Collision.h"
#include "game/characters/Character_Controller.h"
#include "game/characters/TAG.h"
#include "game/foundation/MyExtensions.h"
#include "game/game_flow/Game_Controller.h"

Character_Controller* Collision_Change_Parent::Runner_Of(engine::Collider& other) {
    if (!other.game_object().compare_tag(To_String(TAG::Player))) return nullptr;
    auto* link = other.game_object().get_component<Character_Collision>();
    return link ? link->Get_Character_Controller() : nullptr;
}

void Collision_Change_Parent::Set_New_Parent_Next(Collision_Change_Parent* collision_Change_Parent,
                                                  engine::Transform* new_Parent_Next) {
    m_Collision_Change_Parent_Next = collision_Change_Parent;
    m_New_Parent_Next = new_Parent_Next;
}

void Collision_Change_Parent::on_trigger_enter(engine::Collider& other) {
    Character_Controller* runner = Runner_Of(other);
    if (!runner) return;
    engine::Transform* recorded = runner->Get_New_Parent();
    if (!recorded) {
        runner->Set_New_Parent(m_Is_Skip_Stand ? nullptr : this, m_New_Parent.get());
        return;
    }
    // Entering again the trigger of the platform it already rides (its mover was switched off
    // while it stood still and on again): a hand-over to the same platform would keep the runner
    // riding it after it walks off.
    if (recorded == m_New_Parent.get()) return;
    // Stepping across from another platform: the one being left holds the hand-over until the
    // runner leaves its trigger.
    if (auto* old = recorded->game_object().get_component<Collision_Change_Parent>())
        old->Set_New_Parent_Next(old->m_Is_Skip_Stand ? nullptr : old, m_New_Parent.get());
}

void Collision_Change_Parent::on_trigger_exit(engine::Collider& other) {
    Character_Controller* runner = Runner_Of(other);
    if (!runner) return;
    engine::Transform* recorded = runner->Get_New_Parent();
    if (recorded == m_New_Parent.get()) {
        if (m_New_Parent_Next) {
            // The runner keeps the trigger of the platform it left, so an AI applies the old
            // platform's action when it next lands.
            runner->Set_New_Parent(m_Is_Skip_Stand ? nullptr : m_Collision_Change_Parent_Next.get(),
                                   m_New_Parent_Next.get());
            Set_New_Parent_Next(nullptr, nullptr);
        } else {
            runner->Set_New_Parent(nullptr, nullptr);
        }
        return;
    }
    // Touched this trigger and left it again while still riding its own platform: call the
    // hand-over off.
    if (recorded)
        if (auto* old = recorded->game_object().get_component<Collision_Change_Parent>())
            old->Set_New_Parent_Next(nullptr, nullptr);
}

void Collision_Change_Parent::Start_AI_Move_Out() {
    if (!m_Collider) m_Collider = game_object().get_component<engine::Collider>();
    if (!m_Collider) return;
    // Without a race there are no AI runners to release.
    if (!Game_Controller::Instance) return;

    std::vector<AI_Controller*> inside;
    for (AI_Controller* ai : Game_Controller::Instance->Get_All_AI())
        if (ai && MyExtensions::Check_Is_Point_Inside_Collider(*m_Collider, ai->transform().position())) inside.push_back(ai);
    for (AI_Controller* ai : inside) ai->Set_Stop_Move(false);
}

void Collision_Change_Parent::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Collision_Change_Parent>("Collision_Change_Parent")
        .field("m_New_Parent", &Collision_Change_Parent::m_New_Parent)
        .field("m_Type_Action_AI", &Collision_Change_Parent::m_Type_Action_AI)
        .field("m_Is_Skip_Stand", &Collision_Change_Parent::m_Is_Skip_Stand)
        .field("m_Collider", &Collision_Change_Parent::m_Collider);
}
