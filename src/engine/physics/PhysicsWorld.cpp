#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/RoundedCore.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

bool is_simulated_object(const btCollisionObject* o) {
    const Collider* c = collider_of(o);
    return c && ColliderAccess::simulated(*c);
}

bool is_trigger_object(const btCollisionObject* o) {
    return (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

std::unique_ptr<btCollisionShape> make_shape(const ColliderShape& s) {
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            const glm::vec3 h = glm::max(s.half_extents, glm::vec3(1e-4f));
            return std::make_unique<btBoxShape>(to_bt(h));
        }
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(s.radius, 1e-4f));
        case ColliderShape::Kind::Capsule: {
            const float r = std::max(s.radius, 1e-4f);
            const float cyl = std::max(s.height - 2.0f * r, 0.0f);
            return std::make_unique<btCapsuleShape>(r, cyl);
        }
    }
    return nullptr;
}

// Whether a collider's world shape still is the one its Bullet shape was built from. A turning
// object's world scale wobbles in the last bits (the lengths of its rotated axes), which is no
// change of size: rebuilding the body for it every frame would only churn the broadphase.
bool same_size(const ColliderShape& now, const ColliderShape& built) {
    auto near = [](float a, float b) { return std::abs(a - b) <= 1e-5f * std::max(std::abs(a), std::abs(b)); };
    return now.kind == built.kind && near(now.half_extents.x, built.half_extents.x) &&
           near(now.half_extents.y, built.half_extents.y) && near(now.half_extents.z, built.half_extents.z) &&
           near(now.radius, built.radius) && near(now.height, built.height);
}

btTransform pose_of(const Collider& c) {
    btTransform t;
    t.setOrigin(to_bt(c.world_center()));
    t.setRotation(to_bt(c.world_rotation()));
    return t;
}

// Whether a query by layer mask and trigger setting sees the Bullet object.
bool query_sees(const btCollisionObject* o, unsigned mask, QueryTriggers triggers) {
    const Collider* c = collider_of(o);
    if (!c) return false;
    if (triggers == QueryTriggers::Ignore && ColliderAccess::trigger(*c)) return false;
    const int layer = ColliderAccess::layer(*c);
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

// Whether a contact test finds the two touching or overlapping.
struct AnyContact : btCollisionWorld::ContactResultCallback {
    bool found = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() <= 0.0f) found = true;
        return 0;
    }
};

// Whether a sphere touches or overlaps a Bullet object: what Bullet's contact test finds for the
// three shapes the world builds, without building contact points. Empty for any other shape.
std::optional<bool> sphere_touches(const btCollisionObject& o, const btVector3& centre, btScalar radius) {
    const std::optional<RoundedCore> core = RoundedCore::of(o);
    if (!core) return std::nullopt;
    return rounded_cores_touch(RoundedCore::sphere(centre, radius), *core);
}

// Where a ray from `from` to `to` first enters a Bullet box, in the box's own frame (a slab
// test): what Bullet's ray test finds for a box, without its iterative cast. Like Bullet's, it
// sees nothing from a start inside the box.
bool ray_meets_box(const btCollisionObject& o, const btVector3& from, const btVector3& to, btScalar& fraction,
                   btVector3& normal) {
    const btTransform& pose = o.getWorldTransform();
    const btVector3 a = pose.invXform(from);
    const btVector3 d = pose.invXform(to) - a;
    const btVector3 h = static_cast<const btBoxShape*>(o.getCollisionShape())->getHalfExtentsWithMargin();
    btScalar enter = -BT_LARGE_FLOAT, leave = 1.0f, side = 0.0f;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < btScalar(1e-12)) {
            if (std::abs(a[i]) > h[i]) return false;
            continue;
        }
        btScalar t0 = (-h[i] - a[i]) / d[i], t1 = (h[i] - a[i]) / d[i], s = -1.0f;  // in through the -h face
        if (t0 > t1) std::swap(t0, t1), s = 1.0f;
        if (t0 > enter) enter = t0, axis = i, side = s;
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    if (axis < 0 || enter < 0.0f) return false;
    fraction = enter;
    normal = pose.getBasis().getColumn(axis) * side;
    return true;
}

// The closest hit along a ray among the broadphase's candidates, boxes by ray_meets_box, other
// shapes by Bullet's own ray test; ties go to the first found, as in Bullet's.
struct RayQuery : btBroadphaseRayCallback {
    btVector3 from, to;
    unsigned mask;
    QueryTriggers triggers;
    btScalar fraction = 1.0f;  // of the way from `from` to `to`
    const btCollisionObject* object = nullptr;
    btVector3 normal{0.0f, 0.0f, 0.0f};
    RayQuery(const btVector3& f, const btVector3& t, unsigned m, QueryTriggers q) : from(f), to(t), mask(m), triggers(q) {
        const btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        if (fraction == 0.0f) return false;
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!query_sees(o, mask, triggers)) return true;
        if (o->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            btScalar f;
            btVector3 n;
            if (ray_meets_box(*o, from, to, f, n) && f < fraction) fraction = f, normal = n, object = o;
            return true;
        }
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        cb.m_closestHitFraction = fraction;
        btTransform a, b;
        a.setIdentity();
        a.setOrigin(from);
        b.setIdentity();
        b.setOrigin(to);
        btCollisionWorld::rayTestSingle(a, b, o, o->getCollisionShape(), o->getWorldTransform(), cb);
        if (cb.hasHit() && cb.m_closestHitFraction < fraction)
            fraction = cb.m_closestHitFraction, normal = cb.m_hitNormalWorld, object = o;
        return true;
    }
};

// The colliders a query sphere touches, in the broadphase's order.
struct SphereQuery : btBroadphaseAabbCallback {
    btCollisionWorld& world;
    btVector3 centre;
    btScalar radius;
    unsigned mask;
    QueryTriggers triggers;
    std::vector<Collider*> found;
    SphereQuery(btCollisionWorld& w, const btVector3& c, btScalar r, unsigned m, QueryTriggers t)
        : world(w), centre(c), radius(r), mask(m), triggers(t) {}
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!query_sees(o, mask, triggers)) return true;
        const std::optional<bool> touches = sphere_touches(*o, centre, radius);
        if (touches ? *touches : contact_test(*o)) found.push_back(collider_of(o));
        return true;
    }
    bool contact_test(btCollisionObject& o) const {
        AnyContact cb;
        btSphereShape shape(radius);
        btCollisionObject probe;
        probe.setCollisionShape(&shape);
        btTransform t;
        t.setIdentity();
        t.setOrigin(centre);
        probe.setWorldTransform(t);
        world.contactPairTest(&probe, &o, cb);
        return cb.found;
    }
};

using StillChecks = std::vector<std::pair<Collider*, Collider*>>;  // (standing mover, changed collider)

// Notes the standing movers near a changed collider that make a trigger pair with it: their
// overlap with it is tested from their side, as their own test would have.
void note_still(const btCollisionObject* self, bool self_trigger, const btCollisionObject* o, StillChecks& checks) {
    if (o == self) return;
    Collider* c = collider_of(o);
    if (c && ColliderAccess::still(*c) && (self_trigger || is_trigger_object(o)))
        checks.emplace_back(c, collider_of(self));
}

struct StillFinder : btBroadphaseAabbCallback {
    const btCollisionObject* self;
    bool self_trigger;
    StillChecks& checks;
    StillFinder(const btCollisionObject* s, bool t, StillChecks& c) : self(s), self_trigger(t), checks(c) {}
    bool process(const btBroadphaseProxy* proxy) override {
        note_still(self, self_trigger, static_cast<const btCollisionObject*>(proxy->m_clientObject), checks);
        return true;
    }
};

// The broadphase's candidates for a moving collider's trigger pairs: every collider whose box
// overlaps its box and that makes a trigger pair with it. With `checks` it also notes the
// standing movers among them.
struct TriggerCandidates : btBroadphaseAabbCallback {
    const btCollisionObject* self;
    bool self_trigger;
    StillChecks* checks;
    std::vector<const btCollisionObject*>& found;
    TriggerCandidates(const btCollisionObject* s, bool t, StillChecks* c, std::vector<const btCollisionObject*>& f)
        : self(s), self_trigger(t), checks(c), found(f) {}
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self || !collider_of(o)) return true;
        if (checks) note_still(self, self_trigger, o, *checks);
        if (self_trigger || is_trigger_object(o)) found.push_back(o);
        return true;
    }
};

// Whether two Bullet objects touch or overlap. A contact test would build a collision algorithm
// and find contact points and, for shapes inside each other, the penetration depth; a trigger
// only needs yes or no. The shapes' cores (a sphere's centre, a capsule's segment, a box less its
// margin) within the two margins: the same rounded shapes Bullet's convex contact test sees,
// worked out from the geometry, and by GJK where that cannot settle it (two boxes within their
// margins of each other). (Bullet's own test for two boxes is exact; here their edges and corners
// are rounded by the margin, 0.04 at most, so two boxes meeting edge to edge overlap a frame or so
// later.)
bool objects_overlap(btCollisionWorld& world, btCollisionObject* a, btCollisionObject* b) {
    auto* sa = static_cast<const btConvexShape*>(a->getCollisionShape());
    auto* sb = static_cast<const btConvexShape*>(b->getCollisionShape());
    const btTransform& ta = a->getWorldTransform();
    const btTransform& tb = b->getWorldTransform();
    // The broadphase's boxes are padded; the shapes' own boxes turn most near misses away.
    btVector3 a_lo, a_hi, b_lo, b_hi;
    sa->getAabb(ta, a_lo, a_hi);
    sb->getAabb(tb, b_lo, b_hi);
    if (!TestAabbAgainstAabb2(a_lo, a_hi, b_lo, b_hi)) return false;
    const std::optional<RoundedCore> ca = RoundedCore::of(*a), cb = RoundedCore::of(*b);
    if (ca && cb)
        if (const std::optional<bool> touch = rounded_cores_touch(*ca, *cb)) return *touch;
    btGjkEpaSolver2::sResults r;
    if (btGjkEpaSolver2::Distance(sa, ta, sb, tb, tb.getOrigin() - ta.getOrigin(), r))
        return r.distance <= sa->getMargin() + sb->getMargin();
    if (r.status == btGjkEpaSolver2::sResults::Penetrating) return true;
    AnyContact contact;  // GJK gave up (degenerate shapes): ask the full contact test
    world.contactPairTest(a, b, contact);
    return contact.found;
}


void deliver(Collider& to_side, Collider& other, bool enter) {
    GameObject& go = to_side.game_object();
    std::vector<Ref<Component>> targets;
    for (auto& c : go.components()) targets.emplace_back(c.get());
    Ref<Collider> other_ref(&other);
    for (auto& r : targets) {
        Component* c = r.get();
        if (!c || !other_ref || c->is_destroy_requested() || !c->is_active_and_enabled()) continue;
        try {
            if (enter)
                c->on_trigger_enter(other);
            else
                c->on_trigger_exit(other);
        } catch (...) {
            Log::error(std::string(enter ? "on_trigger_enter" : "on_trigger_exit") + " failed in " + go.name() + ": " +
                       current_exception_text());
        }
    }
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (is_trigger_object(a) || is_trigger_object(b)) return false;
    return is_simulated_object(a) || is_simulated_object(b);
}

void ColliderAccess::mark_synced(Collider& c) {
    c.synced_version_ = c.transform().world_version();
    c.synced_center_ = c.center;
    c.synced_fields_ = c.shape_fields();
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    impl_->world.setGravity(to_bt(gravity_));
    // Colliders that woke before the world existed join now.
    if (Engine* e = Engine::current_or_null())
        for (Collider* c : e->scene().find_objects_of_type<Collider>())
            if (c->has_awoken() && c->is_active_and_enabled() && !c->is_in_world()) add(*c);
}

PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : impl_->colliders) {
        if (c->object_) impl_->world.removeCollisionObject(c->object_.get());
        c->object_.reset();
        c->shape_.reset();
        c->world_ = nullptr;
        c->set_flag(Collider::kSimulated, false);
        c->set_flag(Collider::kQueued, false);
        Transform::unwatch(*c);
    }
    impl_->colliders.clear();
}

PhysicsWorld* PhysicsWorld::current() {
    Engine* e = Engine::current_or_null();
    return e ? e->get<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::set_gravity(const glm::vec3& g) {
    gravity_ = g;
    impl_->world.setGravity(to_bt(g));
    for (Collider* c : impl_->colliders)
        if (c->flag(Collider::kSimulated) && c->object_) {
            auto* body = btRigidBody::upcast(c->object_.get());
            RigidBody* rb = c->attached_rigidbody();
            body->setGravity(rb && rb->use_gravity ? to_bt(g) : btVector3(0, 0, 0));
            body->activate(true);
        }
}

void PhysicsWorld::add(Collider& c) {
    if (c.world_) return;
    // The Bullet object is made at the next query or sync, so fields set right after
    // add_component are in place.
    c.world_ = this;
    c.slot_ = impl_->colliders.size();
    impl_->colliders.push_back(&c);
    c.synced_version_ = ~0ul;
    c.transform().watch(c);
    ++impl_->pending;
}

void PhysicsWorld::create_object(Collider& c) {
    c.built_shape_ = c.world_shape();
    c.shape_ = make_shape(c.built_shape_);
    c.synced_layer_ = c.layer();
    c.set_flag(Collider::kSyncedTrigger, c.is_trigger);

    RigidBody* rb = c.attached_rigidbody();
    c.set_flag(Collider::kMoving, c.flag(Collider::kCharacterMover) || rb != nullptr);
    const bool simulate = rb && !rb->is_kinematic() && rb->is_active_and_enabled();
    const btTransform pose = pose_of(c);
    if (simulate) {
        const float mass = std::max(rb->mass, 1e-3f);
        btVector3 inertia(0, 0, 0);
        c.shape_->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, c.shape_.get(), inertia);
        info.m_startWorldTransform = pose;
        info.m_friction = rb->friction;
        info.m_restitution = rb->restitution;
        auto body = std::make_unique<btRigidBody>(info);
        body->setLinearVelocity(to_bt(rb->pending_velocity_));
        body->setAngularVelocity(to_bt(rb->pending_angular_));
        const ColliderShape& s = c.built_shape_;
        const float size = s.kind == ColliderShape::Kind::Box ? glm::min(s.half_extents.x, glm::min(s.half_extents.y, s.half_extents.z))
                                                              : s.radius;
        body->setCcdMotionThreshold(size * 0.5f);
        body->setCcdSweptSphereRadius(size * 0.4f);
        c.object_ = std::move(body);
        c.set_flag(Collider::kSimulated, true);
        ++impl_->simulated_count;
    } else {
        c.object_ = std::make_unique<btCollisionObject>();
        c.object_->setCollisionShape(c.shape_.get());
        c.object_->setWorldTransform(pose);
        c.object_->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        c.object_->setActivationState(DISABLE_DEACTIVATION);
        c.set_flag(Collider::kSimulated, false);
    }
    c.object_->setUserPointer(&c);
    c.set_flag(Collider::kTouched, true);
    if (c.is_trigger)
        c.object_->setCollisionFlags(c.object_->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (c.flag(Collider::kSimulated)) {
        auto* body = btRigidBody::upcast(c.object_.get());
        impl_->world.addRigidBody(body);
        if (!rb->use_gravity) {
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(btVector3(0, 0, 0));
        }
    } else {
        impl_->world.addCollisionObject(c.object_.get());
    }
    ColliderAccess::mark_synced(c);
}

void PhysicsWorld::destroy_object(Collider& c) {
    if (!c.object_) return;
    if (c.flag(Collider::kSimulated)) --impl_->simulated_count;
    impl_->world.removeCollisionObject(c.object_.get());
    c.object_.reset();
    c.shape_.reset();
    c.set_flag(Collider::kSimulated, false);
}

void PhysicsWorld::remove(Collider& c) {
    if (c.world_ != this) return;
    // Leaving the world drops its trigger pairs without an exit.
    std::erase_if(impl_->pairs, [&](const Impl::TriggerPair& p) { return p.first == &c || p.second == &c; });
    if (!c.object_) --impl_->pending;
    destroy_object(c);
    c.world_ = nullptr;
    Transform::unwatch(c);
    if (c.flag(Collider::kQueued)) {
        std::erase(impl_->moved, &c);
        c.set_flag(Collider::kQueued, false);
    }
    auto& v = impl_->colliders;
    const std::size_t slot = c.slot_;
    v.erase(v.begin() + static_cast<std::ptrdiff_t>(slot));
    for (std::size_t i = slot; i < v.size(); ++i) v[i]->slot_ = i;
}

void PhysicsWorld::refresh_body(Collider& c) {
    if (c.world_ != this || !c.object_) return;
    // Trigger pairs and the registration order stay: switching mode is not leaving the world.
    destroy_object(c);
    create_object(c);
}

void ColliderAccess::update_pose(btDiscreteDynamicsWorld& world, Collider& c) {
    btCollisionObject* o = ColliderAccess::object(c);
    const btTransform pose = pose_of(c);
    if (!ColliderAccess::simulated(c) && pose == o->getWorldTransform()) {
        // Set again where it stood (a script writing its position every frame, a runner standing
        // still): Bullet's object, its box and its trigger pairs stay as they are.
        ColliderAccess::mark_synced(c);
        return;
    }
    o->setWorldTransform(pose);
    if (auto* body = btRigidBody::upcast(o); body && ColliderAccess::simulated(c)) {
        body->setInterpolationWorldTransform(o->getWorldTransform());
        body->activate(true);
    }
    world.updateSingleAabb(o);
    ColliderAccess::mark_synced(c);
    c.set_flag(Collider::kTouched, true);
}

void PhysicsWorld::sync_transforms() {
    if (impl_->pending > 0) {
        for (Collider* c : impl_->colliders)
            if (!c->object_) create_object(*c);
        impl_->pending = 0;
    }
    // Only poses here: it runs before every query, so it touches nothing but the colliders whose
    // transforms told of a change. Those the world or a mover has already caught up with (same
    // version) stay as they are. Registration order, as Bullet's tree takes its updates in order.
    if (impl_->moved.empty()) return;
    auto& work = impl_->scratch_moved;
    std::swap(work, impl_->moved);
    std::sort(work.begin(), work.end(), [](const Collider* a, const Collider* b) { return a->slot_ < b->slot_; });
    for (Collider* c : work) {
        c->set_flag(Collider::kQueued, false);
        if (c->transform().world_version() == c->synced_version_) continue;
        if (!same_size(c->world_shape(), c->built_shape_))
            refresh_body(*c);  // a new shape, and the pose with it
        else
            ColliderAccess::update_pose(impl_->world, *c);
    }
    work.clear();
}

void PhysicsWorld::sync_fields() {
    for (std::size_t i = 0; i < impl_->colliders.size(); ++i) {
        Collider& c = *impl_->colliders[i];
        if (!c.object_) continue;
        if (c.layer() != c.synced_layer_) {
            c.synced_layer_ = c.layer();
            c.set_flag(Collider::kTouched, true);
        }
        if (c.is_trigger != c.flag(Collider::kSyncedTrigger)) {
            c.set_flag(Collider::kSyncedTrigger, c.is_trigger);
            c.set_flag(Collider::kTouched, true);
            int f = c.object_->getCollisionFlags();
            f = c.is_trigger ? (f | btCollisionObject::CF_NO_CONTACT_RESPONSE) : (f & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
            c.object_->setCollisionFlags(f);
            impl_->world.updateSingleAabb(c.object_.get());
        }
        if (c.center != c.synced_center_ || c.shape_fields() != c.synced_fields_) {
            c.synced_version_ = ~0ul;
            c.world_pose_changed();
        }
    }
}

void PhysicsWorld::fixed_step(float dt) {
    if (impl_->simulated_count == 0) return;
    sync_transforms();
    impl_->world.stepSimulation(dt, 0);
    for (Collider* c : impl_->colliders) {
        if (!c->flag(Collider::kSimulated)) continue;
        auto* body = btRigidBody::upcast(c->object_.get());
        const btTransform& t = body->getWorldTransform();
        Transform& tf = c->transform();
        tf.set_rotation(to_glm(t.getRotation()));
        const glm::vec3 offset = c->world_center() - tf.position();
        tf.set_position(to_glm(t.getOrigin()) - offset);
        ColliderAccess::mark_synced(*c);
    }
}

void PhysicsWorld::sync_step() {
    sync_transforms();  // objects made before fields are read
    sync_fields();
    sync_transforms();
    if (impl_->delivering) return;

    // Objects on their way out leave their pairs without an exit.
    auto leaving = [](Collider* c) { return c->is_destroy_requested() || c->game_object().is_destroy_requested(); };

    // Whether a pair overlaps depends on the two Bullet objects alone. A moving collider that is
    // exactly as it was at the last sync (pose, shape, flags, not simulated, still moving) runs no
    // test of its own: its pairs with unchanged colliders are carried over, and its overlap with
    // each changed one is tested from its side when that one comes near. A standing bridge tile
    // then costs nothing until something moves by it.
    // A collider on its way out is marked touched, so that should it stay after all it is tested
    // afresh rather than trusted with pairs it was kept out of.
    auto& runs = impl_->scratch_runs;
    auto& changed_fixed = impl_->scratch_changed;
    runs.clear();
    changed_fixed.clear();
    std::size_t still_count = 0;
    for (Collider* c : impl_->colliders) {
        const bool moving = c->flag(Collider::kMoving) || c->flag(Collider::kKinematicMarker);
        c->set_flag(Collider::kChanged,
                    c->flag(Collider::kTouched) || c->flag(Collider::kSimulated) || moving != c->flag(Collider::kTrackedMoving));
        c->set_flag(Collider::kTouched, false);
        c->set_flag(Collider::kTrackedMoving, moving);
        c->set_flag(Collider::kStill, false);
        if (moving && !c->flag(Collider::kChanged)) {
            if (leaving(c)) {
                c->set_flag(Collider::kTouched, true);
            } else {
                c->set_flag(Collider::kStill, true);
                ++still_count;
            }
        } else if (moving) {
            runs.push_back(c);
        } else if (c->flag(Collider::kChanged)) {
            changed_fixed.push_back(c);
        }
    }
    StillChecks& checks = impl_->scratch_checks;
    checks.clear();
    StillChecks* note = still_count > 0 ? &checks : nullptr;

    // The pairs carried over stay in key order; the fresh ones are sorted on their own and
    // merged in.
    auto& carried = impl_->scratch_carried;
    auto& fresh = impl_->scratch_fresh;
    carried.clear();
    fresh.clear();
    auto add_pair = [&](Collider* a, Collider* b) {
        if (b->instance_id() < a->instance_id()) std::swap(a, b);
        fresh.push_back({a->instance_id(), b->instance_id(), a, b});
    };
    auto kept_out = [&](Collider* c) {
        if (!leaving(c)) return false;
        c->set_flag(Collider::kTouched, true);
        return true;
    };
    for (const Impl::TriggerPair& p : impl_->pairs)
        if (!p.first->flag(Collider::kChanged) && !p.second->flag(Collider::kChanged) && !kept_out(p.first) &&
            !kept_out(p.second))
            carried.push_back(p);
    if (note)
        for (Collider* c : changed_fixed) {
            if (kept_out(c)) continue;
            btVector3 lo, hi;
            c->shape_->getAabb(c->object_->getWorldTransform(), lo, hi);
            StillFinder finder(c->object_.get(), c->flag(Collider::kSyncedTrigger), checks);
            impl_->world.getBroadphase()->aabbTest(lo, hi, finder);
        }
    auto& candidates = impl_->scratch_candidates;
    for (Collider* m : runs) {
        if (kept_out(m)) continue;
        candidates.clear();
        btCollisionObject* self = m->object_.get();
        btVector3 lo, hi;
        m->shape_->getAabb(self->getWorldTransform(), lo, hi);
        TriggerCandidates found(self, m->flag(Collider::kSyncedTrigger), note, candidates);
        impl_->world.getBroadphase()->aabbTest(lo, hi, found);
        for (const btCollisionObject* o : candidates) {
            Collider* other = collider_of(o);
            if (kept_out(other)) continue;
            if (objects_overlap(impl_->world, self, other->object_.get())) add_pair(m, other);
        }
    }
    for (auto [still, other] : checks)
        if (objects_overlap(impl_->world, still->object_.get(), other->object_.get())) add_pair(still, other);
    std::sort(fresh.begin(), fresh.end());
    auto& now = impl_->scratch_pairs;
    now.clear();
    std::merge(carried.begin(), carried.end(), fresh.begin(), fresh.end(), std::back_inserter(now));
    now.erase(std::unique(now.begin(), now.end()), now.end());  // two movers find their pair from both sides

    // The diff of two sorted lists: this frame's exits, then its enters, each in key order.
    struct Event {
        Ref<Collider> a, b;
        bool enter;
    };
    std::vector<Event> events;
    const auto& before = impl_->pairs;
    for (std::size_t i = 0, j = 0; i < before.size(); ++i) {
        while (j < now.size() && now[j] < before[i]) ++j;
        const Impl::TriggerPair& p = before[i];
        if ((j == now.size() || !(now[j] == p)) && !leaving(p.first) && !leaving(p.second))
            events.push_back({p.first, p.second, false});
    }
    for (std::size_t i = 0, j = 0; i < now.size(); ++i) {
        while (j < before.size() && before[j] < now[i]) ++j;
        if (j == before.size() || !(before[j] == now[i])) events.push_back({now[i].first, now[i].second, true});
    }
    std::swap(impl_->pairs, now);  // the old list's storage is the next frame's scratch

    impl_->delivering = true;
    for (Event& e : events) {
        // The trigger's side hears first. An enter reaches only sides still in the world: a
        // callback may have switched the other one off.
        auto both_there = [&] { return e.a && e.b && (!e.enter || (e.a->is_in_world() && e.b->is_in_world())); };
        if (!both_there()) continue;
        Collider* first = e.a.get();
        Collider* second = e.b.get();
        if (!first->is_trigger && second->is_trigger) std::swap(first, second);
        deliver(*first, *second, e.enter);
        if (both_there()) deliver(*second, *first, e.enter);
    }
    impl_->delivering = false;
}

std::vector<Collider*> PhysicsWorld::overlap_sphere(const glm::vec3& center, float radius, unsigned layer_mask,
                                                    QueryTriggers triggers) {
    sync_transforms();
    const btScalar r = std::max(radius, 1e-4f);
    const btVector3 c = to_bt(center);
    SphereQuery query(impl_->world, c, r, layer_mask, triggers);
    impl_->world.getBroadphase()->aabbTest(c - btVector3(r, r, r), c + btVector3(r, r, r), query);
    return std::move(query.found);
}

bool PhysicsWorld::check_sphere(const glm::vec3& center, float radius, unsigned layer_mask, QueryTriggers triggers) {
    return !overlap_sphere(center, radius, layer_mask, triggers).empty();
}

bool PhysicsWorld::point_inside(const Collider& collider, const glm::vec3& point) {
    if (collider.world_ != this) return false;
    constexpr float kTolerance = 0.01f;
    const glm::vec3 local = glm::inverse(collider.world_rotation()) * (point - collider.world_center());
    const ColliderShape s = collider.world_shape();
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            const glm::vec3 outside = glm::max(glm::abs(local) - s.half_extents, glm::vec3(0.0f));
            return glm::length(outside) <= kTolerance;
        }
        case ColliderShape::Kind::Sphere:
            return glm::length(local) <= s.radius + kTolerance;
        case ColliderShape::Kind::Capsule: {
            const float half_segment = std::max(s.height * 0.5f - s.radius, 0.0f);
            glm::vec3 q = local;
            q.y -= glm::clamp(q.y, -half_segment, half_segment);
            return glm::length(q) <= s.radius + kTolerance;
        }
    }
    return false;
}

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float max_distance, RaycastHit* hit,
                           unsigned layer_mask, QueryTriggers triggers) {
    const float len = glm::length(direction);
    if (len < 1e-8f || !(max_distance > 0.0f)) return false;
    sync_transforms();
    const glm::vec3 dir = direction / len;
    const btVector3 from = to_bt(origin);
    const btVector3 to = to_bt(origin + dir * max_distance);
    RayQuery query(from, to, layer_mask, triggers);
    // Along an axis the ray's box is the ray itself: the box query, cheaper than the ray's walk
    // of the tree, finds the same candidates.
    const int axes_used = (dir.x != 0.0f) + (dir.y != 0.0f) + (dir.z != 0.0f);
    if (axes_used == 1) {
        btVector3 lo = from, hi = from;
        lo.setMin(to);
        hi.setMax(to);
        impl_->world.getBroadphase()->aabbTest(lo, hi, query);
    } else {
        impl_->world.getBroadphase()->rayTest(from, to, query);
    }
    if (!query.object) return false;
    if (hit) {
        btVector3 point;
        point.setInterpolate3(from, to, query.fraction);
        hit->collider = collider_of(query.object);
        hit->point = to_glm(point);
        hit->normal = glm::normalize(to_glm(query.normal));
        hit->distance = query.fraction * max_distance;
    }
    return true;
}

}  // namespace engine
