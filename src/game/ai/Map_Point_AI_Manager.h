#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class ComponentRegistry;
}

class Point_AI;

// The AI waypoints of one world template, in course order (increasing Z).
class Map_Point_AI_Manager : public engine::Component {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    std::vector<engine::Ref<Point_AI>> m_All_Point_AI_In_Maps;

    // The first waypoint strictly ahead of pos (in Z) whose transform is not `id`; past the last
    // waypoint the last one, otherwise the first. Null only without waypoints.
    Point_AI* Get_Target_Move(glm::vec3 pos, int id) const;

    std::string type_name() const override { return "Map_Point_AI_Manager"; }
};
