#pragma once
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {
class ComponentRegistry;
}

// A camera zone: while the player's runner is inside, the follow camera takes another height.
class Collision_Change_Cam : public engine::Component {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    glm::vec3 m_Offset_Cams{0.0f, 5.0f, -10.0f};
    glm::vec3 m_Offset_Cam_Exit{0.0f, 5.0f, -10.0f};

    std::string type_name() const override { return "Collision_Change_Cam"; }
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;
};
