#pragma once
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/ai/Type_AI.h"
#include "game/ai/Type_Action_AI.h"

namespace engine {
class ComponentRegistry;
}

namespace engine {
class Collider;
}

// An AI waypoint: a trigger zone with target points the AI runners run to and, for each target
// point, a jump point giving the direction of a jump. An AI entering the zone gets its action.
class Point_AI : public engine::Component {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    Type_Action_AI m_Type_Action_AI = Type_Action_AI::Jump;
    bool m_Is_Random_Action = false;  // a coin toss between Normal and Jump for AIs that are not Smart
    float m_Power_Jump = 1.0f;
    std::vector<engine::Ref<engine::Transform>> m_All_Pos_Target;
    std::vector<engine::Ref<engine::Transform>> m_All_Target_Jump;  // entry i belongs to target i
    std::map<int, float> m_Map_Distance;                            // scratch: target index -> distance

    // The target point an AI of that personality at pos should run to (null without targets).
    engine::Transform* Get_Target_Move(Type_AI type_AI, glm::vec3 pos);
    // Jump direction (x = world X, y = world Z) from the target point nearest to pos to its jump point.
    glm::vec2 Get_Dir_Jump(glm::vec3 pos) const;
    // Index of the target point nearest to pos; ties go to the lower index, no targets give 0.
    int Get_Index_Nearest(glm::vec3 pos) const;
    void Update_Data_Map_Distance(int index_Except, glm::vec3 pos);
    // The jump list has an entry for the target point nearest to pos.
    bool Has_Jump_For(glm::vec3 pos) const;

    // What an entering AI is told: the action after the random toss. Exposed for the brain.
    Type_Action_AI Choose_Action(Type_AI type_AI) const;

    void on_trigger_enter(engine::Collider& other) override;
    std::string type_name() const override { return "Point_AI"; }
};
