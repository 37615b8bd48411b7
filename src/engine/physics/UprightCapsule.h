#pragma once
// Internal to the physics module: the mover's capsule against boxes, worked out exactly where that
// is cheap, so that Bullet's narrow phase runs only where it is needed.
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

// Where the capsule, its centre moving from `from` to `to`, first touches a box object's shape.
struct BoxCast {
    enum class Result {
        Miss,    // it never touches the box on the way
        Hit,     // it touches first at `fraction` of the way
        Unsure,  // not worked out here (a tilted box, or the capsule starts touching it)
    };
    Result result = Result::Unsure;
    btScalar fraction = 1.0f;
    btVector3 normal{0, 1, 0};  // the box's surface normal where they touch, unit, world
    btVector3 point{0, 0, 0};   // that point on the box's surface, world
};

// Exact for a box whose own up axis is upright (turned about Y only): the sweep is then a ray
// against the box grown by the segment and both rounding radii. Unsure for a tilted box and for a
// capsule that starts within 2 mm of the box. `box` must hold a btBoxShape.
BoxCast cast_at_upright_box(const UprightCapsule& capsule, const btVector3& from, const btVector3& to,
                            const btCollisionObject& box);

}  // namespace engine
