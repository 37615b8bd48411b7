#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/tween/Scheduler.h"

namespace engine {
class ComponentRegistry;
}

// Snaps its object up and down between two local heights, resting at each end.
class Obj_Moving : public engine::Component {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    float m_Time_Delay = 5.0f;  // pause at each end, seconds of real time
    float m_Pos_Y_Start = 0.0f;
    float m_Pos_Y_End = 0.0f;
    engine::Tween m_Tween_Move_Y;
    engine::Tween m_Tween_Delay;

    static constexpr float kMoveDuration = 0.25f;

    std::string type_name() const override { return "Obj_Moving"; }

protected:
    void start() override;
    void on_destroy() override;

private:
    void Move_To(float height, bool toward_end);
};
