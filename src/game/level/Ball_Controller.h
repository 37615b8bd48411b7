#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/scene/Component.h"
#include "engine/tween/Scheduler.h"

namespace engine {
class ComponentRegistry;
}

// A rolling ball: travels in a straight line to its end at a fixed speed and vanishes there.
class Ball_Controller : public engine::Component {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    engine::Tween tweenerCore;  // the ball's travel

    void Set_Data(glm::vec3 pos_End, float speed_Move);

    std::string type_name() const override { return "Ball_Controller"; }

protected:
    void on_destroy() override;
};
