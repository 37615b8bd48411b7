#pragma once
// Internal to the physics module: cheap proofs that the mover's capsule cannot reach a box, so
// that Bullet's exact narrow phase runs only where it may find something.
#include <btBulletCollisionCommon.h>

namespace engine {

// An upright capsule as Bullet's btCapsuleShape along Y builds it: a vertical segment of half
// length `half_height` about its centre, grown by `radius`.
struct UprightCapsule {
    btScalar half_height = 0.5f;  // metres
    btScalar radius = 0.5f;       // metres
};

// A lower bound on the distance between the capsule, its centre moving in a straight line from
// `from` to `to`, and a box object's shape as Bullet sees it (the core box grown by the margin).
// It is the widest gap between the two projections over the box's three face axes and the axes
// across them and the capsule's: exact for a flat face, smaller than the truth near edges and
// corners. Zero or less when they may touch. `box` must hold a btBoxShape.
btScalar swept_gap_to_box(const UprightCapsule& capsule, const btVector3& from, const btVector3& to,
                          const btCollisionObject& box);

}  // namespace engine
