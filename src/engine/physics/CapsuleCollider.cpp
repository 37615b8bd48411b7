/*
 * Builds the capsule's world shape through world_capsule and registers its two dimensions as
 * template fields.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/Transform.h"
#include "engine/scene/template/ComponentRegistry.h"

namespace engine {

ColliderShape CapsuleCollider::world_shape() const {
    // The fields go in as local units, with the transform alongside to supply the scale.
    return world_capsule(transform(), radius, height);
}

void CapsuleCollider::register_type(ComponentRegistry& registry) {
    auto type = registry.add<CapsuleCollider>("CapsuleCollider");
    register_shared_fields(type.type());
    type.field("radius", &CapsuleCollider::radius).field("height", &CapsuleCollider::height);
}

}  // namespace engine
