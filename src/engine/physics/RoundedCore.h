#pragma once
// Internal to the physics module: overlap of the shapes the world builds, worked out from their
// geometry.
#include <btBulletCollisionCommon.h>

#include <optional>

namespace engine {

// A convex shape as Bullet's narrow phase sees it: a core grown by a radius. A box is its core
// (the half extents less the margin) grown by the margin, so its edges and corners are rounded by
// it; a sphere is its centre grown by its radius; a capsule the segment between its caps' centres
// grown by its radius. A point or a segment is kept as a box with no size along the other axes.
struct RoundedCore {
    btTransform frame;  // world frame of the core
    btVector3 half;     // half extents of the core in its frame (a segment: one axis only)
    btScalar radius;
    bool solid;  // a box; false for a point or a segment

    // The core of a box, sphere or capsule; empty for any other shape.
    static std::optional<RoundedCore> of(const btCollisionObject& o);
    static RoundedCore sphere(const btVector3& centre, btScalar radius);
};

// Whether the two shapes touch or overlap: what GJK on the cores and the two radii finds, without
// its iterations. Empty for two boxes whose cores come closer than the two radii without meeting,
// where their rounded edges decide.
std::optional<bool> rounded_cores_touch(const RoundedCore& p, const RoundedCore& q);

}  // namespace engine
