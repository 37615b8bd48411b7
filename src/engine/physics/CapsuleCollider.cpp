#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/Transform.h"

namespace engine {

ColliderShape CapsuleCollider::world_shape() const {
    return world_capsule(transform(), radius, height);
}

}  // namespace engine
