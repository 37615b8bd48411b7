#include "engine/physics/RoundedCore.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Squared distance from a point to a box, both in the box's frame.
btScalar point_box2(const btVector3& p, const btVector3& half) {
    btScalar d2 = 0;
    for (int i = 0; i < 3; ++i) {
        const btScalar out = std::abs(p[i]) - half[i];
        if (out > 0) d2 += out * out;
    }
    return d2;
}

// Squared distance from the segment a..b to a box, all in the box's frame. Along the segment it is
// convex and, between the points where the segment crosses a face's plane, a quadratic: each piece
// is minimised exactly. (A point is a segment with a == b.)
btScalar segment_box2(const btVector3& a, const btVector3& b, const btVector3& half) {
    const btVector3 d = b - a;
    btScalar cuts[8];
    int n = 0;
    cuts[n++] = 0;
    cuts[n++] = 1;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) continue;
        for (btScalar side : {-half[i], half[i]}) {
            const btScalar t = (side - a[i]) / d[i];
            if (t > 0 && t < 1) cuts[n++] = t;
        }
    }
    for (int i = 1; i < n; ++i)  // at most eight: an insertion sort
        for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
    btScalar best = point_box2(a, half);
    for (int k = 0; k + 1 < n && best > 0; ++k) {
        const btScalar t0 = cuts[k], t1 = cuts[k + 1];
        const btScalar mid = (t0 + t1) * btScalar(0.5);
        // On this piece each axis lies below, within or above the box's slab throughout.
        btScalar num = 0, den = 0;
        for (int i = 0; i < 3; ++i) {
            const btScalar x = a[i] + d[i] * mid;
            if (x > half[i] || x < -half[i]) {
                const btScalar face = x > half[i] ? half[i] : -half[i];
                num += d[i] * (a[i] - face);
                den += d[i] * d[i];
            }
        }
        const btScalar t = den > 0 ? btClamped(-num / den, t0, t1) : t0;
        best = std::min(best, point_box2(a + d * t, half));
    }
    return best;
}

// Two boxes' cores by their separating axes (the two boxes' faces and the crosses of their edges):
// true when no axis parts them, false when one parts them by more than `reach`, empty otherwise.
std::optional<bool> boxes_touch(const RoundedCore& p, const RoundedCore& q, btScalar reach) {
    const btMatrix3x3 r = p.frame.getBasis().transposeTimes(q.frame.getBasis());  // r[i][j]: p's axis i . q's axis j
    const btVector3 t = p.frame.invXform(q.frame.getOrigin());
    // One's centre inside the other's core (a zone or hazard well inside a larger one, the common
    // case of a pair that stays): they meet.
    if (point_box2(t, p.half) == 0 || point_box2(-(t * r), q.half) == 0) return true;
    btScalar ar[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) ar[i][j] = std::abs(r[i][j]);
    const btVector3& a = p.half;
    const btVector3& b = q.half;
    const btScalar reach2 = reach * reach;
    bool parted = false;
    // The gap along an axis of squared length len2: true when it is wider than the reach.
    auto apart = [&](btScalar gap, btScalar len2) {
        if (gap <= 0) return false;
        parted = true;
        return gap * gap > reach2 * len2;
    };
    for (int i = 0; i < 3; ++i)
        if (apart(std::abs(t[i]) - a[i] - (b[0] * ar[i][0] + b[1] * ar[i][1] + b[2] * ar[i][2]), 1)) return false;
    for (int j = 0; j < 3; ++j) {
        const btScalar along = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (apart(std::abs(along) - (a[0] * ar[0][j] + a[1] * ar[1][j] + a[2] * ar[2][j]) - b[j], 1)) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const btScalar len2 = 1 - r[i][j] * r[i][j];
            if (len2 < btScalar(1e-6)) continue;  // edges parallel within a thousandth of a radian: the faces decide
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar pr = a[i1] * ar[i2][j] + a[i2] * ar[i1][j];
            const btScalar qr = b[j1] * ar[i][j2] + b[j2] * ar[i][j1];
            if (apart(std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) - pr - qr, len2)) return false;
        }
    }
    if (!parted) return true;
    return std::nullopt;
}

}  // namespace

std::optional<RoundedCore> RoundedCore::of(const btCollisionObject& o) {
    const btCollisionShape* s = o.getCollisionShape();
    switch (s->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const auto* box = static_cast<const btBoxShape*>(s);
            return RoundedCore{o.getWorldTransform(), box->getHalfExtentsWithoutMargin(), box->getMargin(), true};
        }
        case SPHERE_SHAPE_PROXYTYPE:
            return RoundedCore{o.getWorldTransform(), btVector3(0, 0, 0), static_cast<const btSphereShape*>(s)->getRadius(), false};
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* capsule = static_cast<const btCapsuleShape*>(s);
            btVector3 half(0, 0, 0);
            half[capsule->getUpAxis()] = capsule->getHalfHeight();
            return RoundedCore{o.getWorldTransform(), half, capsule->getRadius(), false};
        }
        default:
            return std::nullopt;
    }
}

RoundedCore RoundedCore::sphere(const btVector3& centre, btScalar radius) {
    btTransform frame;
    frame.setIdentity();
    frame.setOrigin(centre);
    return RoundedCore{frame, btVector3(0, 0, 0), radius, false};
}

std::optional<bool> rounded_cores_touch(const RoundedCore& p, const RoundedCore& q) {
    const btScalar reach = p.radius + q.radius;
    if (p.solid && q.solid) return boxes_touch(p, q, reach);
    // The point or segment, in the frame of the other (a segment is a box too thin to have faces).
    const RoundedCore& thin = p.solid ? q : p;
    const RoundedCore& other = p.solid ? p : q;
    const btVector3 a = other.frame.invXform(thin.frame(-thin.half));
    const btVector3 b = other.frame.invXform(thin.frame(thin.half));
    return segment_box2(a, b, other.half) <= reach * reach;
}

}  // namespace engine
