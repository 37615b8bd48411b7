#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class ComponentRegistry;

// An oriented box of `size` (local units, scaled by the object's lossy scale).
class BoxCollider : public Collider {
public:
    // Tells the template registry this type's name and design fields.
    static void register_type(ComponentRegistry& registry);

    glm::vec3 size{1.0f};  // edge lengths, local units (scaled by the object's scale)
    ColliderShape world_shape() const override;
    glm::vec4 shape_fields() const override { return {size, 0.0f}; }
    std::string type_name() const override { return "BoxCollider"; }
};

}  // namespace engine
