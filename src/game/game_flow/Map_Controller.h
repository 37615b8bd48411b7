#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class ComponentRegistry;
}

class Check_Point_Manager;
class Stage_End_Controller;
class Map_Point_AI_Manager;

// Root component of every world template: the links to the parts of it other code needs.
class Map_Controller : public engine::Component {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    engine::Ref<Check_Point_Manager> m_Check_Point_Manager;
    engine::Ref<Stage_End_Controller> m_Stage_End_Controller;
    engine::Ref<Map_Point_AI_Manager> m_Map_Point_AI_Manager;

    std::string type_name() const override { return "Map_Controller"; }

    Check_Point_Manager* Get_Check_Point_Manager() const { return m_Check_Point_Manager.get(); }
    Stage_End_Controller* Get_Stage_End_Controller() const { return m_Stage_End_Controller.get(); }
    Map_Point_AI_Manager* Get_Map_Point_AI_Manager() const { return m_Map_Point_AI_Manager.get(); }

    // Designers' tool: puts the root and every descendant that has a collider on the layer
    // "Ground", depth first. Returns how many objects changed layer. The game never calls it.
    int Update_Layer_Ground();
};
