/*
 * Ties a collider's life to the physics world: enabling registers it, while disabling, destroying
 * or deleting it takes it out. While registered, a transform change queues it for the world's next
 * pose sync.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/template/ComponentRegistry.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
    // remove() clears world_, so whichever of disable, destroy and destructor comes first does the
    // work.
    if (world_) world_->remove(*this);
}

RigidBody* Collider::attached_rigidbody() const {
    RigidBody* rb = game_object().get_component<RigidBody>();
    return rb && rb->enabled() ? rb : nullptr;
}

glm::vec3 Collider::world_center() const { return transform().transform_point(center); }
glm::quat Collider::world_rotation() const { return transform().rotation(); }

void Collider::awake() {}

void Collider::world_pose_changed() {
    // The queued bit keeps repeated moves from listing the collider twice; sync_transforms clears
    // it.
    if (!world_ || flag(kQueued)) return;
    set_flag(kQueued, true);
    world_->impl().moved.push_back(this);
}

void Collider::on_enable() {
    // With no current world this does nothing; PhysicsWorld's constructor picks up enabled
    // colliders later.
    if (PhysicsWorld* w = PhysicsWorld::current()) w->add(*this);
}

void Collider::on_disable() {
    if (world_) world_->remove(*this);
}

void Collider::on_destroy() {
    if (world_) world_->remove(*this);
}

void Collider::register_shared_fields(ComponentType& type) {
    TypeBuilder<Collider>(type)
        .tag(kRegistryTag)
        .field("is_trigger", &Collider::is_trigger)
        .field("center", &Collider::center)
        .setter<bool>("kinematic", [](Collider& c, const bool& on) { c.set_kinematic_marker(on); });
}

}  // namespace engine
