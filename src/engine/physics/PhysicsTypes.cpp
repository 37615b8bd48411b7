/*
 * Fills the given registry with the physics component types by calling each type's own
 * register_type in turn, colliders first and RigidBody last, keeping no state itself.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void register_physics_types(ComponentRegistry& registry) {
    BoxCollider::register_type(registry);
    SphereCollider::register_type(registry);
    CapsuleCollider::register_type(registry);
    CharacterMover::register_type(registry);
    RigidBody::register_type(registry);
}

}  // namespace engine
