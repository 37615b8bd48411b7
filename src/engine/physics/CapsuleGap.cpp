/*
 * Bounds the gap between a sliding capsule and a box with a separating axis test. On each axis
 * both shapes fold into one half extent about the box's centre, and the path becomes the span
 * between two projections.
 */
#include "engine/physics/CapsuleGap.h"

#include <algorithm>
#include <cmath>

namespace engine {

btScalar swept_gap_to_box(const UprightCapsule& capsule, const btVector3& from, const btVector3& to,
                          const btCollisionObject& box) {
    const auto* shape = static_cast<const btBoxShape*>(box.getCollisionShape());
    const btTransform& t = box.getWorldTransform();
    const btMatrix3x3& basis = t.getBasis();
    const btVector3 half = shape->getHalfExtentsWithoutMargin();
    // Radius and margin grow their shapes equally in every direction, so they add the same length
    // on any unit axis.
    const btScalar reach = capsule.radius + shape->getMargin();
    const btVector3 face[3] = {basis.getColumn(0), basis.getColumn(1), basis.getColumn(2)};
    const btVector3 up(0, 1, 0);
    btVector3 axes[6];
    int count = 0;
    for (const btVector3& f : face) axes[count++] = f;
    for (const btVector3& f : face) {
        const btVector3 across = up.cross(f);
        const btScalar l2 = across.length2();
        // A near-vertical face axis has almost no cross product with up and could not be
        // normalised; an unrotated box therefore tests five axes.
        if (l2 > btScalar(1e-6)) axes[count++] = across / std::sqrt(l2);
    }
    const btVector3 a = from - t.getOrigin();
    const btVector3 b = to - t.getOrigin();
    btScalar gap = -BT_LARGE_FLOAT;
    for (int i = 0; i < count; ++i) {
        const btVector3& axis = axes[i];
        // Projections onto a unit axis never bring two points closer together.
        const btScalar extent = half.x() * std::abs(axis.dot(face[0])) + half.y() * std::abs(axis.dot(face[1])) +
                                half.z() * std::abs(axis.dot(face[2])) + capsule.half_height * std::abs(axis.y()) +
                                reach;
        const btScalar sa = axis.dot(a);
        const btScalar sb = axis.dot(b);
        // With extent 2, a path from 5 to 3 leaves a gap of 1, while one from -5 to 5 crosses the
        // box and gives -7.
        gap = std::max({gap, std::min(sa, sb) - extent, -extent - std::max(sa, sb)});
    }
    return gap;
}

}  // namespace engine
