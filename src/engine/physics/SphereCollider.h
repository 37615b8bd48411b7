#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class ComponentRegistry;

// A sphere; the radius is scaled by the largest axis of the object's lossy scale.
class SphereCollider : public Collider {
public:
    // Tells the template registry this type's name and design fields.
    static void register_type(ComponentRegistry& registry);

    float radius = 0.5f;  // local units (scaled by the object's largest axis scale)
    ColliderShape world_shape() const override;
    glm::vec4 shape_fields() const override { return {radius, 0.0f, 0.0f, 0.0f}; }
    std::string type_name() const override { return "SphereCollider"; }
};

}  // namespace engine
