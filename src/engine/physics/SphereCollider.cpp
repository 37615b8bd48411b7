#include "engine/physics/SphereCollider.h"

#include "engine/scene/Transform.h"

namespace engine {

ColliderShape SphereCollider::world_shape() const {
    const glm::vec3 sc = glm::abs(transform().lossy_scale());
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = std::abs(radius) * glm::max(sc.x, glm::max(sc.y, sc.z));
    return s;
}

}  // namespace engine
