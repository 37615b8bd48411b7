/*
 * Builds the box's world-scaled shape and registers its size as a template field.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/Transform.h"
#include "engine/scene/template/ComponentRegistry.h"

namespace engine {

ColliderShape BoxCollider::world_shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    // A negative size counts by its magnitude: an edge of -2 at scale 3 gives a half extent of 3.
    s.half_extents = 0.5f * glm::abs(size) * world_axis_scale(transform());
    return s;
}

void BoxCollider::register_type(ComponentRegistry& registry) {
    auto type = registry.add<BoxCollider>("BoxCollider");
    register_shared_fields(type.type());
    type.field("size", &BoxCollider::size);
}

}  // namespace engine
