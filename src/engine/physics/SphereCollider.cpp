/*
 * Works out the sphere's world size from its transform and registers its template fields, the
 * shared collider ones first.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/Transform.h"
#include "engine/scene/template/ComponentRegistry.h"

namespace engine {

ColliderShape SphereCollider::world_shape() const {
    const glm::vec3 sc = world_axis_scale(transform());
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    // A negative radius counts as positive: -0.5 under axis scales 1, 3 and 2 gives 1.5.
    s.radius = std::abs(radius) * glm::max(sc.x, glm::max(sc.y, sc.z));
    return s;
}

void SphereCollider::register_type(ComponentRegistry& registry) {
    auto type = registry.add<SphereCollider>("SphereCollider");
    register_shared_fields(type.type());
    type.field("radius", &SphereCollider::radius);
}

}  // namespace engine
