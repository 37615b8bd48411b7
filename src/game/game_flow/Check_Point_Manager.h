#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {
class ComponentRegistry;
}

class Check_Point_Controller;

// The ordered checkpoints of one world template, its current level (the index of the last
// checkpoint reached, -1 before the first) and the spawn positions.
class Check_Point_Manager : public engine::Component {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    // Checkpoint holders in course order; each holder's first child carries the controller.
    std::vector<engine::Ref<engine::Transform>> m_All_Check_Point;
    glm::vec3 m_Pos_Start{0.0f};

    // Runtime.
    std::vector<engine::Ref<Check_Point_Controller>> m_All_Check_Point_Controller;
    int m_Curr_Check_Point = -1;
    bool m_Is_Start = false;

    std::string type_name() const override { return "Check_Point_Manager"; }

    // Reads the saved level, rebuilds the controller list and arms the checkpoints ahead.
    void Init_Data();
    void Increase_Check_Point();
    void Decrease_Check_Point();  // two levels back
    glm::vec3 Get_Pos_Spawn();
    glm::vec3 Get_Pos_Effect_Check_Point();
    int Get_Max_Check_Point() const { return static_cast<int>(m_All_Check_Point.size()); }
    // The z of each checkpoint holder in course order (a missing holder is left out).
    std::vector<float> Get_Gates_Z() const;
    int Get_Curr_Check_Point() const { return m_Curr_Check_Point; }

private:
    void Change_Check_Point(int delta, const char* log_line);
    // The controller whose level the positions are read from, or null for the start position.
    Check_Point_Controller* Controller_For_Position();
};
