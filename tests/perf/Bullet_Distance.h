#pragma once
// Bullet's own contact test as the reference the mover's tests judge by.
#include <btBulletCollisionCommon.h>

#include <algorithm>

// The least signed distance Bullet's contact test finds between `probe` and `other` (or, without
// `other`, everything in the world), counting shapes up to `reach` apart; `reach` when it finds none.
inline btScalar least_contact_distance(btCollisionWorld& world, btCollisionObject& probe, btCollisionObject* other,
                                       btScalar reach) {
    struct Least : btCollisionWorld::ContactResultCallback {
        btScalar d;
        explicit Least(btScalar r) : d(r) { m_closestDistanceThreshold = r; }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            d = std::min(d, cp.getDistance());
            return 0;
        }
    } cb(reach);
    if (other)
        world.contactPairTest(&probe, other, cb);
    else
        world.contactTest(&probe, cb);
    return cb.d;
}
