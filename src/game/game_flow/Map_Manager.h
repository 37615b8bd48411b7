#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "game/foundation/SingletonAllScene.h"
#include "game/game_flow/Type_Map.h"

namespace engine {
class ComponentRegistry;
}

class Map_Controller;

// Keeps the world templates and the one copy of the current world in the scene. It and the copy
// under it survive scene loads.
class Map_Manager : public SingletonAllScene<Map_Manager> {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    // One template per world, indexed by Type_Map (the app fills it from the world files).
    std::vector<std::shared_ptr<const engine::Template>> m_All_Prefap_Maps;
    // Number of levels (checkpoints) of each world, indexed by Type_Map; read by the home screen.
    std::vector<int> m_Max_Level_In_Maps;
    // Map_Controller of the copy now in the scene; replaced by every load.
    engine::Ref<Map_Controller> m_Map_Controller;

    void On_Restart() { Load_Map(); }
    // Replaces the world copy under this object with a fresh copy of the current world's
    // template. The old copy is destroyed at the end of the frame.
    void Load_Map();
    Map_Controller* Get_Map_Controller() const { return m_Map_Controller.get(); }
    // m_Max_Level_In_Maps at type_Map modulo the list's length (0 when the list is empty).
    int Get_Max_Level(Type_Map type_Map) const;

    // The home screen's rules over the saved progression.
    // Locked: never finished and fewer worlds completed than its number.
    static bool Is_Lock_World(Type_Map type_Map);
    // A world can be picked once as many worlds were completed as its number.
    static bool Can_Pick_World(Type_Map type_Map);
    // Picks a world: changes the current world when allowed, and sends a finished world back to
    // its start. Returns whether the current world changed.
    bool Pick_World(Type_Map type_Map) const;
};
