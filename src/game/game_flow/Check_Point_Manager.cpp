/*
 * Tracks the level of the current world and turns it into armed gates and spawn or effect
 * positions. Init_Data loads the saved level and arms the gates; level changes save the new value
 * and announce it, but do not arm anew. Position queries also work before Init_Data, by reading
 * the saved level and building the controller list themselves.
 */
#include "game/game_flow/Check_Point_Manager.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "game/audio/SoundController.h"
#include "game/characters/Character_Controller.h"
#include "game/foundation/DataSaved.h"
#include "game/foundation/Race_Listener.h"
#include "game/foundation/Type_Effect.h"
#include "game/foundation/Type_Emotion.h"
#include "game/game_flow/Check_Point_Controller.h"
#include "game/game_flow/Game_Controller.h"

namespace {
// Holders that are missing, childless or without a controller on their first child are skipped, so
// later ones move up: if the second of three is skipped, the third gets index 1.
void collect(const std::vector<engine::Ref<engine::Transform>>& holders,
             std::vector<engine::Ref<Check_Point_Controller>>& out) {
    out.clear();
    for (const auto& holder : holders) {
        if (!holder || holder->child_count() == 0) continue;
        if (auto* c = holder->get_child(0)->game_object().get_component<Check_Point_Controller>()) out.emplace_back(c);
    }
}
}  // namespace

void Check_Point_Manager::Init_Data() {
    m_Is_Start = true;
    m_Curr_Check_Point = DataSaved::Get_Current_Level(DataSaved::Get_Curr_Type_Map());
    engine::Log::info("=====> m_Curr_Check_Point = ", m_Curr_Check_Point);
    collect(m_All_Check_Point, m_All_Check_Point_Controller);
    // With four gates and level 1, gates 0 and 1 are switched off and 2 and 3 armed; level -1 arms
    // all four.
    for (std::size_t i = 0; i < m_All_Check_Point_Controller.size(); ++i)
        if (auto* c = m_All_Check_Point_Controller[i].get())
            c->Set_Active_Check_Point(static_cast<int>(i) > m_Curr_Check_Point);
}

void Check_Point_Manager::Increase_Check_Point() { Change_Check_Point(1, "=====> Increase_Check_Point"); }

void Check_Point_Manager::Decrease_Check_Point() { Change_Check_Point(-2, "=====> Decrease_Check_Point"); }

void Check_Point_Manager::Change_Check_Point(int delta, const char* log_line) {
    engine::Log::info(log_line);
    m_Curr_Check_Point += delta;
    const Type_Map world = DataSaved::Get_Curr_Type_Map();
    // Must precede the position query below: before Init_Data has run, that query reloads the
    // level from DataSaved and would bring back the old one.
    DataSaved::Set_Current_Level(world, m_Curr_Check_Point);
    engine::Trace::event("level_change", {{"world", static_cast<int>(world)}, {"level", m_Curr_Check_Point}});

    Race_Listener::Current().On_Level_Changed(m_Curr_Check_Point, Get_Pos_Effect_Check_Point());
    SoundController::Play_Sounds(Type_Sound::Win);
    Game_Controller* gc = Game_Controller::Instance.get();
    if (gc && gc->m_Player) {
        // The runner's emoji arrives with the emotions; until then this is a no-op.
        [](auto& runner) {
            if constexpr (requires { runner.Play_Anim_Emoji(Type_Emotion::Happy); }) runner.Play_Anim_Emoji(Type_Emotion::Happy);
        }(*gc->m_Player);
    }
}

Check_Point_Controller* Check_Point_Manager::Controller_For_Position() {
    int index = m_Curr_Check_Point;
    // Until Init_Data has run, the saved level is read again at each query, so the member cannot
    // lag behind it.
    if (!m_Is_Start) {
        index = DataSaved::Get_Current_Level(DataSaved::Get_Curr_Type_Map());
        m_Curr_Check_Point = index;
    }
    // A negative level means no gate reached yet; callers then use m_Pos_Start.
    if (index < 0) return nullptr;
    // Before the first Init_Data the list is not built yet; read the holders without arming.
    if (m_All_Check_Point_Controller.empty()) collect(m_All_Check_Point, m_All_Check_Point_Controller);
    const int n = static_cast<int>(m_All_Check_Point_Controller.size());
    // A level past the checkpoints of this world: nothing to clamp to, so the start it is.
    if (n == 0) return nullptr;
    // With three controllers, a level of 5 becomes 2, in the member too; the saved level is not
    // rewritten.
    if (index >= n - 1) {
        index = n - 1;
        m_Curr_Check_Point = index;
    }
    return m_All_Check_Point_Controller[static_cast<std::size_t>(index)].get();
}

// Not const, because the lookup may build the controller list and change the current level.
glm::vec3 Check_Point_Manager::Get_Pos_Spawn() {
    Check_Point_Controller* c = Controller_For_Position();
    return c ? c->Get_Pos_Spawn() : m_Pos_Start;
}

glm::vec3 Check_Point_Manager::Get_Pos_Effect_Check_Point() {
    Check_Point_Controller* c = Controller_For_Position();
    return c ? c->Get_Pos_Effect() : m_Pos_Start;
}

// Reads the holders rather than the controllers, so it does not depend on Init_Data.
std::vector<float> Check_Point_Manager::Get_Gates_Z() const {
    std::vector<float> out;
    for (const auto& holder : m_All_Check_Point)
        if (holder) out.push_back(holder->position().z);
    return out;
}

void Check_Point_Manager::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Check_Point_Manager>("Check_Point_Manager")
        .field("m_All_Check_Point", &Check_Point_Manager::m_All_Check_Point)
        .field("m_Pos_Start", &Check_Point_Manager::m_Pos_Start);
}
