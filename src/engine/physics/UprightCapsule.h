#pragma once
// Internal to the physics module: the mover's capsule against boxes and upright capsules, worked
// out exactly where that is cheap, so that Bullet's narrow phase runs only where it is needed.
#include <btBulletCollisionCommon.h>

namespace engine {

// An upright capsule as Bullet's btCapsuleShape along Y builds it: a vertical segment of half
// length `half_height` about its centre, grown by `radius`.
struct UprightCapsule {
    btScalar half_height = 0.5f;  // metres
    btScalar radius = 0.5f;       // metres
};

// A lower bound on the distance between the capsule, its centre moving in a straight line from
// `from` to `to`, and another object's shape as Bullet sees it: a box (its core grown by the
// margin) or a capsule along Y (its segment grown by its radius). It is the widest gap between
// the two projections over the other's three axes, the level axes across them, and the level
// line between the two centres: exact for a flat face, smaller than the truth near edges and
// corners. Zero or less when they may touch; a large negative figure for any other shape.
btScalar swept_gap(const UprightCapsule& capsule, const btVector3& from, const btVector3& to,
                   const btCollisionObject& other);

// Where the capsule, its centre moving from `from` to `to`, first touches another object's shape.
struct Cast {
    enum class Result {
        Miss,    // it never touches the shape on the way
        Hit,     // it touches first at `fraction` of the way
        Unsure,  // not worked out here: ask Bullet
    };
    Result result = Result::Unsure;
    btScalar fraction = 1.0f;
    btVector3 normal{0, 1, 0};  // the other's surface normal where they touch, unit, world
    btVector3 point{0, 0, 0};   // that point on the other's surface, world
};

// Exact for a box or a capsule along Y whose own up axis is upright (turned about Y only): the
// sweep is then a ray against its core stretched by the half segment and grown by both radii.
// Unsure for a tilted one, any other shape, and a capsule that starts within 2 mm of it.
Cast cast_upright(const UprightCapsule& capsule, const btVector3& from, const btVector3& to,
                  const btCollisionObject& other);

}  // namespace engine
