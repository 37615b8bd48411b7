#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/Transform.h"

namespace engine {

ColliderShape CapsuleCollider::world_shape() const {
    const glm::vec3 sc = world_axis_scale(transform());
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = std::abs(radius) * glm::max(sc.x, sc.z);
    s.height = glm::max(std::abs(height) * sc.y, 2.0f * s.radius);
    return s;
}

}  // namespace engine
