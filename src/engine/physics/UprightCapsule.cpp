#include "engine/physics/UprightCapsule.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/physics/RoundedCore.h"

namespace engine {

namespace {

// A box or a capsule along Y as its core and rounding radius; empty for any other shape.
std::optional<RoundedCore> rounded(const btCollisionObject& o) {
    const btCollisionShape& shape = *o.getCollisionShape();
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) return std::nullopt;
    if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE && static_cast<const btCapsuleShape&>(shape).getUpAxis() != 1)
        return std::nullopt;
    return RoundedCore::of(o);
}

btVector3 clamp_to(const btVector3& p, const btVector3& half) {
    return {btClamped(p.x(), -half.x(), half.x()), btClamped(p.y(), -half.y(), half.y()),
            btClamped(p.z(), -half.z(), half.z())};
}

// The first t >= 0 at which the ray p + t v enters the ball of radius r about c, if it does.
bool ray_ball(const btVector3& p, const btVector3& v, const btVector3& c, btScalar r, btScalar& t) {
    const btVector3 m = p - c;
    const btScalar a = v.length2();
    const btScalar b = m.dot(v);
    const btScalar k = m.length2() - r * r;
    if (a <= btScalar(0) || (k > 0 && b > 0)) return false;
    const btScalar disc = b * b - a * k;
    if (disc < 0) return false;
    t = std::max(btScalar(0), (-b - std::sqrt(disc)) / a);
    return true;
}

// The first t >= 0 at which the ray p + t v enters the capsule of radius r about the segment a-b.
bool ray_capsule(const btVector3& p, const btVector3& v, const btVector3& a, const btVector3& b, btScalar r,
                 btScalar& t) {
    const btVector3 axis = b - a;
    const btScalar len2 = axis.length2();
    if (len2 < btScalar(1e-12)) return ray_ball(p, v, a, r, t);
    bool found = false;
    btScalar best = BT_LARGE_FLOAT;
    // The side of the cylinder: the parts of p - a and v across the axis.
    const btVector3 m = p - a;
    const btVector3 m_across = m - axis * (m.dot(axis) / len2);
    const btVector3 v_across = v - axis * (v.dot(axis) / len2);
    const btScalar qa = v_across.length2();
    const btScalar qb = m_across.dot(v_across);
    const btScalar qk = m_across.length2() - r * r;
    if (qa > btScalar(1e-12)) {
        const btScalar disc = qb * qb - qa * qk;
        if (disc >= 0) {
            const btScalar tc = std::max(btScalar(0), (-qb - std::sqrt(disc)) / qa);
            const btScalar s = (m + v * tc).dot(axis) / len2;
            if (s >= 0 && s <= 1 && (qk > 0 ? qb < 0 : true)) {
                best = tc;
                found = true;
            }
        }
    }
    btScalar te;
    if (ray_ball(p, v, a, r, te) && te < best) {
        best = te;
        found = true;
    }
    if (ray_ball(p, v, b, r, te) && te < best) {
        best = te;
        found = true;
    }
    if (found) t = best;
    return found;
}


}  // namespace

btScalar swept_gap(const UprightCapsule& capsule, const btVector3& from, const btVector3& to,
                   const btCollisionObject& other) {
    const std::optional<RoundedCore> shape = rounded(other);
    if (!shape) return -BT_LARGE_FLOAT;
    const btTransform& t = other.getWorldTransform();
    const btMatrix3x3& basis = t.getBasis();
    const btVector3 half = shape->half;
    const btScalar reach = capsule.radius + shape->radius;
    const btVector3 face[3] = {basis.getColumn(0), basis.getColumn(1), basis.getColumn(2)};
    const btVector3 up(0, 1, 0);
    const btVector3 a = from - t.getOrigin();
    const btVector3 b = to - t.getOrigin();
    btVector3 axes[7];
    int count = 0;
    for (const btVector3& f : face) axes[count++] = f;
    for (const btVector3& f : face) {
        const btVector3 across = up.cross(f);
        const btScalar l2 = across.length2();
        if (l2 > btScalar(1e-6)) axes[count++] = across / std::sqrt(l2);
    }
    // Level from the other's centre to the capsule's: beside a thin upright shape (another
    // runner, a post) the face axes alone see little of the gap.
    const btVector3 level(a.x(), 0, a.z());
    if (level.length2() > btScalar(1e-6)) axes[count++] = level.normalized();
    btScalar gap = -BT_LARGE_FLOAT;
    for (int i = 0; i < count; ++i) {
        const btVector3& axis = axes[i];
        // Projections onto a unit axis never bring two points closer together.
        const btScalar extent = half.x() * std::abs(axis.dot(face[0])) + half.y() * std::abs(axis.dot(face[1])) +
                                half.z() * std::abs(axis.dot(face[2])) + capsule.half_height * std::abs(axis.y()) +
                                reach;
        const btScalar sa = axis.dot(a);
        const btScalar sb = axis.dot(b);
        gap = std::max({gap, std::min(sa, sb) - extent, -extent - std::max(sa, sb)});
    }
    return gap;
}


Cast cast_upright(const UprightCapsule& capsule, const btVector3& from, const btVector3& to,
                  const btCollisionObject& other) {
    Cast out;
    const std::optional<RoundedCore> shape = rounded(other);
    if (!shape) return out;
    const btTransform& tf = other.getWorldTransform();
    const btMatrix3x3& basis = tf.getBasis();
    // Tilted: upright here means within 3.5e-4 rad (the two float steps below 1), which shifts the
    // segment's ends by under 0.2 mm in the other's frame.
    if (std::abs(basis.getColumn(1).y()) < btScalar(1) - btScalar(1e-7)) return out;
    // In the other's frame the segment stays upright: the capsule's centre against the core
    // stretched by the half segment upwards and downwards, grown by both radii.
    const btVector3 core = shape->half;
    const btVector3 half(core.x(), core.y() + capsule.half_height, core.z());
    const btScalar margin = shape->radius;
    const btScalar reach = capsule.radius + margin;
    const btVector3 p = tf.invXform(from);
    const btVector3 v = basis.transpose() * (to - from);
    if ((p - clamp_to(p, half)).length() <= reach + btScalar(2e-3)) return out;  // starts touching

    // Entry into the box grown by the reach on every side.
    btScalar enter = 0, leave = 1;
    for (int i = 0; i < 3; ++i) {
        const btScalar lim = half[i] + reach;
        if (std::abs(v[i]) < btScalar(1e-12)) {
            if (std::abs(p[i]) > lim) return out.result = Cast::Result::Miss, out;
            continue;
        }
        btScalar t1 = (-lim - p[i]) / v[i], t2 = (lim - p[i]) / v[i];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave) return out.result = Cast::Result::Miss, out;
    }
    const btVector3 q = p + v * enter;
    int outside = 0;
    btVector3 corner;
    for (int i = 0; i < 3; ++i) {
        corner[i] = q[i] < 0 ? -half[i] : half[i];
        if (std::abs(q[i]) > half[i]) ++outside;
    }
    btScalar t = enter;
    if (outside >= 2) {
        // Entered beside an edge or a corner: the rounded edges there decide (for a capsule, its
        // segment and the points at its ends).
        bool found = false;
        btScalar best = BT_LARGE_FLOAT;
        for (int i = 0; i < 3; ++i) {
            if (outside == 2 && std::abs(q[i]) > half[i]) continue;  // only the edge along the axis inside
            btVector3 a = corner, b = corner;
            a[i] = -half[i];
            b[i] = half[i];
            btScalar te;
            if (ray_capsule(p, v, a, b, reach, te) && te < best) {
                best = te;
                found = true;
            }
        }
        if (!found || best > 1) return out.result = Cast::Result::Miss, out;
        t = best;
    }
    const btVector3 c = p + v * t;
    const btVector3 nearest = clamp_to(c, half);
    btVector3 n = c - nearest;
    const btScalar nl = n.length();
    if (nl < btScalar(1e-6)) return out;
    n /= nl;
    // The other's own point: the stretched core's nearest point brought back within its height.
    const btVector3 on_core(nearest.x(), btClamped(nearest.y(), -core.y(), core.y()), nearest.z());
    out.result = Cast::Result::Hit;
    out.fraction = t;
    out.normal = basis * n;
    out.point = tf * (on_core + n * margin);
    return out;
}

}  // namespace engine
