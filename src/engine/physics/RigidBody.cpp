/*
 * Passes a body's motion on to the Bullet object of the Collider beside it, which is looked up
 * again on each call. Switching kinematic or enabled state goes through refresh, which asks the
 * collider's world to update the body. Velocities are stored first and reach Bullet only while the
 * collider is simulated.
 */
#include "engine/physics/RigidBody.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/template/ComponentRegistry.h"

namespace engine {

namespace {
// Null without a collider or while it is not simulated; callers then use stored values or do
// nothing.
btRigidBody* body_of(Collider* c) {
    if (!c || !ColliderAccess::simulated(*c)) return nullptr;
    return btRigidBody::upcast(ColliderAccess::object(*c));
}
void refresh(Collider* c) {
    if (c)
        if (PhysicsWorld* w = ColliderAccess::world(*c)) w->refresh_body(*c);
}
}  // namespace

Collider* RigidBody::collider() const { return game_object().get_component<Collider>(); }

void RigidBody::set_kinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    refresh(collider());
}

void RigidBody::on_enable() { refresh(collider()); }
void RigidBody::on_disable() { refresh(collider()); }

glm::vec3 RigidBody::velocity() const {
    if (auto* b = body_of(collider())) return to_glm(b->getLinearVelocity());
    // After set_velocity({0, 5, 0}) a non-kinematic body without simulation reports 5 upwards; a
    // kinematic one reports zero, though the 5 stays stored.
    return kinematic_ ? glm::vec3(0.0f) : pending_velocity_;
}

void RigidBody::set_velocity(const glm::vec3& v) {
    pending_velocity_ = v;
    if (auto* b = body_of(collider())) {
        b->setLinearVelocity(to_bt(v));
        // Setting a velocity does not wake a sleeping Bullet body, so it would stay put without
        // this.
        b->activate(true);
    }
}

glm::vec3 RigidBody::angular_velocity() const {
    if (auto* b = body_of(collider())) return to_glm(b->getAngularVelocity());
    return kinematic_ ? glm::vec3(0.0f) : pending_angular_;
}

void RigidBody::set_angular_velocity(const glm::vec3& w) {
    pending_angular_ = w;
    if (auto* b = body_of(collider())) {
        b->setAngularVelocity(to_bt(w));
        b->activate(true);
    }
}

// Unlike a velocity, an impulse is not stored: without a simulated body it is lost.
void RigidBody::add_impulse(const glm::vec3& impulse) {
    if (auto* b = body_of(collider())) {
        b->applyCentralImpulse(to_bt(impulse));
        b->activate(true);
    }
}

void RigidBody::register_type(ComponentRegistry& registry) {
    registry.add<RigidBody>("RigidBody")
        .field("mass", &RigidBody::mass)
        .field("use_gravity", &RigidBody::use_gravity)
        .field("friction", &RigidBody::friction)
        .field("restitution", &RigidBody::restitution)
        .setter<bool>("kinematic", [](RigidBody& b, const bool& on) { b.set_kinematic(on); });
}

}  // namespace engine
