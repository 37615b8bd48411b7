#pragma once
// Internal to the physics module: the Bullet objects behind PhysicsWorld.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Transform.h"

namespace engine {

inline btVector3 to_bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 to_glm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion to_bt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat to_glm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// How much the world pose stretches each of the object's own axes (exact under rotated,
// non-uniformly scaled parents, where the component-wise lossy scale is not).
inline glm::vec3 world_axis_scale(const Transform& t) {
    const glm::mat4& m = t.local_to_world();
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

// An upright capsule of the given local radius and height under the transform's scale; the
// height never drops below the two caps.
inline ColliderShape world_capsule(const Transform& t, float radius, float height) {
    const glm::vec3 sc = world_axis_scale(t);
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = std::abs(radius) * glm::max(sc.x, sc.z);
    s.height = glm::max(std::abs(height) * sc.y, 2.0f * s.radius);
    return s;
}

inline Collider* collider_of(const btCollisionObject* o) {
    return o ? static_cast<Collider*>(o->getUserPointer()) : nullptr;
}

// Only simulated bodies need contact pairs; triggers and the mover use queries.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter pair_filter;

    std::vector<Collider*> colliders;  // registration order, for deterministic delivery
    // Colliders whose transform (or an ancestor) changed since they were last brought up to date,
    // told by their transform's watch; the list being worked through is the other one.
    std::vector<Collider*> moved, scratch_moved;
    int simulated_count = 0;
    int pending = 0;  // registered colliders still without a Bullet object
    // A trigger overlap, keyed by the two instance ids (smaller first).
    struct TriggerPair {
        int first_id, second_id;
        Collider* first;
        Collider* second;
        bool operator<(const TriggerPair& o) const {
            return first_id != o.first_id ? first_id < o.first_id : second_id < o.second_id;
        }
        bool operator==(const TriggerPair& o) const { return first_id == o.first_id && second_id == o.second_id; }
    };
    std::vector<TriggerPair> pairs;  // the current overlaps, sorted by key
    bool delivering = false;
    // Reused by each sync step, so a frame allocates nothing once they have grown: movers to
    // test, changed colliders that do not move, the (standing mover, changed collider) pairs to
    // test from the standing side, the broadphase's candidates, and the overlaps being gathered
    // (carried over, found afresh, and the two merged).
    std::vector<Collider*> scratch_runs, scratch_changed;
    std::vector<std::pair<Collider*, Collider*>> scratch_checks;
    std::vector<const btCollisionObject*> scratch_candidates;
    std::vector<TriggerPair> scratch_carried, scratch_fresh, scratch_pairs;

    Impl() {
        world.getPairCache()->setOverlapFilterCallback(&pair_filter);
        // Contact pairs matter only to simulated bodies, and the dynamics world asks the
        // broadphase for them at each fixed step. Left to itself, the broadphase would search its
        // trees for new pairs at every move of every collider (a frame's moves and queries).
        broadphase.m_deferedcollide = true;
    }
};

// Pose and shape bookkeeping shared by the world and the mover.
struct ColliderAccess {
    static btCollisionObject* object(Collider& c) { return c.object_.get(); }
    static btCollisionShape* shape(Collider& c) { return c.shape_.get(); }
    static bool simulated(const Collider& c) { return c.flag(Collider::kSimulated); }
    static int layer(const Collider& c) { return c.synced_layer_; }
    static bool trigger(const Collider& c) { return c.flag(Collider::kSyncedTrigger); }
    static bool still(const Collider& c) { return c.flag(Collider::kStill); }
    static PhysicsWorld* world(const Collider& c) { return c.world_; }
    static void mark_synced(Collider& c);
    // Moves the collider's Bullet object to its transform's pose now.
    static void update_pose(btDiscreteDynamicsWorld& world, Collider& c);
};

}  // namespace engine
