/*
 * Swaps the world copy in the scene and applies the rules for choosing a world. The saved
 * progression is what joins the two: Pick_World only writes the chosen world and its level, and
 * Load_Map later reads that choice and instantiates the template. A successful load ends by
 * telling the current race listener.
 */
#include "game/game_flow/Map_Manager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "game/characters/Character_Controller.h"
#include "game/foundation/DataSaved.h"
#include "game/foundation/MyExtensions.h"
#include "game/foundation/Race_Listener.h"
#include "game/game_flow/Map_Controller.h"

namespace {
// Maps any value into 0..n-1, negative ones too: for -1 and n = 5, -1 % 5 is -1, plus 5 is 4. n
// must not be 0, so callers rule out an empty list first.
int wrap(int value, int n) { return ((value % n) + n) % n; }
}  // namespace

void Map_Manager::Load_Map() {
    // A runner riding a platform is parented into the old copy; take it out first or it would be
    // destroyed with the world.
    for (engine::Transform* copy : transform().children())
        for (Character_Controller* runner : copy->game_object().get_components_in_children<Character_Controller>(true))
            runner->transform().set_parent(nullptr, true);
    MyExtensions::Destroy_All_Children(&transform());
    // Cleared before the checks below, so a load that fails leaves no link to the old world. The
    // failing paths also return before the listener is told.
    m_Map_Controller = nullptr;
    if (m_All_Prefap_Maps.empty()) {
        engine::Log::error("Map_Manager: no world templates to load");
        return;
    }
    const int index = wrap(static_cast<int>(DataSaved::Get_Curr_Type_Map()), static_cast<int>(m_All_Prefap_Maps.size()));
    const auto& world = m_All_Prefap_Maps[static_cast<std::size_t>(index)];
    if (!world) {
        engine::Log::error("Map_Manager: world template " + std::to_string(index) + " is missing");
        return;
    }
    engine::GameObject& copy = scene().instantiate(*world, &transform(), glm::vec3(0.0f));
    m_Map_Controller = copy.get_component<Map_Controller>();
    // Only logged: the copy stays in the scene and the listener is still called, with
    // Get_Map_Controller returning null.
    if (!m_Map_Controller) engine::Log::error("Map_Manager: world template '" + world->name() + "' has no Map_Controller at its root");
    engine::Log::info("=====> Load_Map ", index);
    // The gameplay screen may already be up (a press on Play in the very first frame).
    Race_Listener::Current().On_World_Loaded();
}

int Map_Manager::Get_Max_Level(Type_Map type_Map) const {
    if (m_Max_Level_In_Maps.empty()) return 0;
    const int n = static_cast<int>(m_Max_Level_In_Maps.size());
    return m_Max_Level_In_Maps[static_cast<std::size_t>(wrap(static_cast<int>(type_Map), n))];
}

// With one world completed, world 2 is locked (1 < 2) unless its unlock flag is saved.
bool Map_Manager::Is_Lock_World(Type_Map type_Map) {
    return !DataSaved::Get_Unlock_World(type_Map) && DataSaved::Get_Curr_Index_World() < static_cast<int>(type_Map);
}

// The unlock flag plays no part here: with one world completed and world 2 flagged, world 2 is not
// locked, yet it can't be picked.
bool Map_Manager::Can_Pick_World(Type_Map type_Map) {
    return DataSaved::Get_Curr_Index_World() >= static_cast<int>(type_Map);
}

// Levels count from 0 and -1 means not started: in a world of 10 levels, a saved 9 gives 9 + 1 >=
// 10 and goes back to -1, while 8 is kept.
bool Map_Manager::Pick_World(Type_Map type_Map) const {
    if (!Can_Pick_World(type_Map)) return false;
    DataSaved::Set_Curr_Type_Map(type_Map);
    // A finished world is played again from its start.
    if (DataSaved::Get_Current_Level(type_Map) + 1 >= Get_Max_Level(type_Map)) DataSaved::Set_Current_Level(type_Map, -1);
    return true;
}

void Map_Manager::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Map_Manager>("Map_Manager")
        .field("m_All_Prefap_Maps", &Map_Manager::m_All_Prefap_Maps)
        .field("m_Max_Level_In_Maps", &Map_Manager::m_Max_Level_In_Maps);
}
