#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class ComponentRegistry;

// A capsule along the local Y axis. `height` is the full height, caps included (never less than
// twice the radius). The radius scales with the larger of the X and Z scales, the height with Y.
class CapsuleCollider : public Collider {
public:
    // Tells the template registry this type's name and design fields.
    static void register_type(ComponentRegistry& registry);

    float radius = 0.5f;  // local units
    float height = 2.0f;  // along local Y, caps included, local units
    ColliderShape world_shape() const override;
    glm::vec4 shape_fields() const override { return {radius, height, 0.0f, 0.0f}; }
    std::string type_name() const override { return "CapsuleCollider"; }
};

}  // namespace engine
