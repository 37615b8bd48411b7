#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Scheduler.h"
#include "game/level/Type_OXYZ.h"

namespace engine {
class ComponentRegistry;
}

class Collision_Change_Parent;

// Turns an object steadily about one of its local axes, forever, and optionally further objects
// in step with it: sweeping laser arms and turning platforms.
class Laser_Rotate : public engine::Component {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    engine::Ref<engine::Transform> m_Model_Move;  // may be empty
    float m_Speed = 1.0f;                         // seconds per 50 degrees of turn
    Type_OXYZ m_Type_Direction = Type_OXYZ::X;
    bool m_Is_Clock = false;  // true: the angle increases
    float m_Start_Angle = 0.0f;
    engine::Tween m_Tween_Rotate;
    engine::Ref<Collision_Change_Parent> m_Collision_Change_Parent;  // riding trigger, may be empty
    std::vector<engine::Ref<engine::Transform>> m_List_Rotate;

    // Gives every co-turned object that still exists the model's base angles with the axis set to y.
    void Update_Rotate(glm::vec3 ros, float y);
    // Releases the AIs standing on this platform (a Collision_AI_Jump zone calls it).
    void AI_Start_Jump();

    glm::vec3 Get_Base_Angles() const { return m_Base; }
    std::string type_name() const override { return "Laser_Rotate"; }

protected:
    void start() override;
    void on_destroy() override;

private:
    void Apply_Angle(float angle);
    glm::vec3 m_Base{0.0f};
};
