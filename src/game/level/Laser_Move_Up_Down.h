#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Scheduler.h"

namespace engine {
class ComponentRegistry;
}

class Collision_Change_Parent;

// A shuttle: moves its model between two markers, out and back without pause, and releases the
// AIs standing on it each time it arrives at the far end.
class Laser_Move_Up_Down : public engine::Component {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    int m_Index_Pos_Start = 0;  // 0: start at m_Pos_1, otherwise at m_Pos_2
    engine::Ref<engine::Transform> m_Pos_1;
    engine::Ref<engine::Transform> m_Pos_2;
    engine::Ref<engine::Transform> m_Model_Move;
    float m_Speed = 0.0f;  // duration of one leg, in seconds
    engine::Ref<Collision_Change_Parent> m_Collision_Change_Parent;  // may be empty
    engine::Tween m_Tween_Move;
    glm::vec3 m_Pos_Target{0.0f};  // far end, sampled at start
    glm::vec3 m_Pos_Start{0.0f};   // start end, sampled at start

    std::string type_name() const override { return "Laser_Move_Up_Down"; }

protected:
    void start() override;
    void on_destroy() override;

private:
    void Move_Out();
    void Move_Back();
};
