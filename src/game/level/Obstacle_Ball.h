#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Scheduler.h"
#include "game/level/Type_OXYZ.h"

namespace engine {
class ComponentRegistry;
}

// A pendulum: falls from its starting angle to the bottom (angle 0), then swings out to one side,
// back, out to the other side and so on forever, slowing towards each turning point.
class Obstacle_Ball : public engine::Component {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    float m_Angle_Init = 30.0f;    // where the pendulum starts
    float m_Angle_Start = -60.0f;  // turning angle on the first side
    float m_Angle_End = -60.0f;    // turning angle on the second side
    float m_Speed = 5.0f;          // degrees per second: a quarter swing of amplitude A lasts |A| / m_Speed
    engine::Ref<engine::Transform> m_Model_Rotate;
    Type_OXYZ m_Type_Direction = Type_OXYZ::X;
    glm::vec3 m_Ros{0.0f};  // the model's local Euler angles at start
    engine::Tween m_Tween_Rotate;

    void Rotate_Init();
    void Loop(bool is_Left);
    void Update_Angle(float angle);

    std::string type_name() const override { return "Obstacle_Ball"; }

protected:
    void start() override;
    void on_destroy() override;

private:
    float Quarter_Duration(float amplitude) const;
    engine::Tween Swing(float from, float to, engine::Ease ease);
};
