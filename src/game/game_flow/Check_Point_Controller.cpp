/*
 * Reacts to the player's runner entering a gate. Two flags guard the trigger: readiness, set by a
 * timer begun in start, and the armed state, set by Check_Point_Manager. An accepted entry disarms
 * the gate, raises the level through the loaded map's manager and, at the last gate, reports the
 * world as finished.
 */
#include "game/game_flow/Check_Point_Controller.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "engine/tween/Scheduler.h"
#include "game/characters/Character_Collision.h"
#include "game/characters/Character_Controller.h"
#include "game/foundation/Managers.h"
#include "game/foundation/Race_Listener.h"
#include "game/game_flow/Check_Point_Manager.h"
#include "game/game_flow/Map_Controller.h"
#include "game/game_flow/Map_Manager.h"

void Check_Point_Controller::start() {
    engine::Ref<Check_Point_Controller> self(this);
    // The last argument puts the 2 s on the unscaled clock, so a slowed or paused game does not
    // lengthen them.
    engine::Scheduler::current()
        ->delayed_call(2.0f, [self] {
            if (self) self->m_Is_Ready_Collision = true;
        }, true)
        .set_owner(*this);
}

void Check_Point_Controller::Set_Active_Check_Point(bool is_Active) {
    // The flag is kept besides the collider's state, because on_trigger_enter tests it and the
    // collider reference may be empty.
    m_Is_Active_Check_Point = is_Active;
    if (m_Collider) m_Collider->set_enabled(is_Active);
}

glm::vec3 Check_Point_Controller::Get_Pos_Spawn() const {
    return m_Pos_Spawn ? m_Pos_Spawn->position() : transform().position();
}

glm::vec3 Check_Point_Controller::Get_Pos_Effect() const {
    return m_Pos_Effect ? m_Pos_Effect->position() : transform().position();
}

void Check_Point_Controller::on_trigger_enter(engine::Collider& other) {
    if (!m_Is_Ready_Collision || !m_Is_Active_Check_Point) return;
    if (!other.game_object().compare_tag("Player")) return;
    auto* collision = other.game_object().get_component<Character_Collision>();
    Character_Controller* runner = collision ? collision->Get_Character_Controller() : nullptr;
    // The tag is not enough: Detect_Died finds AI runners under the same one.
    if (!runner || !runner->Get_Is_Player()) return;

    // Cleared before anything is notified, so a second entry does not count the gate twice; the
    // collider itself stays enabled.
    m_Is_Active_Check_Point = false;
    engine::Transform* holder = transform().parent();
    const std::string& name = holder ? holder->game_object().name() : game_object().name();
    engine::Log::info("=====> Increase_Check_Point : ", name);
    engine::Trace::event("checkpoint", {{"name", name}, {"end", m_Is_End_Map}});
    Map_Manager* maps = Managers::Required<Map_Manager>("checkpoints do not advance the level");
    Map_Controller* map = maps ? maps->Get_Map_Controller() : nullptr;
    if (Check_Point_Manager* manager = map ? map->Get_Check_Point_Manager() : nullptr) manager->Increase_Check_Point();
    // Comes after the level increase, so the last level is already saved when the end of the world
    // is handled.
    if (m_Is_End_Map) Race_Listener::Current().On_World_Finished();
}

void Check_Point_Controller::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Check_Point_Controller>("Check_Point_Controller")
        .field("m_Is_Active_Check_Point", &Check_Point_Controller::m_Is_Active_Check_Point)
        .field("m_Collider", &Check_Point_Controller::m_Collider)
        .field("m_Pos_Spawn", &Check_Point_Controller::m_Pos_Spawn)
        .field("m_Pos_Effect", &Check_Point_Controller::m_Pos_Effect)
        .field("m_Is_End_Map", &Check_Point_Controller::m_Is_End_Map);
}
