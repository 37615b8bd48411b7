#include "engine/physics/CharacterMover.h"

#include <cmath>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/UprightCapsule.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/Transform.h"
#include "engine/scene/template/ComponentRegistry.h"

namespace engine {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// Whether o can block the mover `self` (non-trigger, not the mover nor part of its own object tree).
bool blocks(const btCollisionObject* o, const btCollisionObject* self, const Transform* self_tf) {
    if (o == self) return false;
    Collider* c = collider_of(o);
    if (!c || ColliderAccess::trigger(*c)) return false;
    return !c->transform().is_child_of(self_tf);
}

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    const btCollisionObject* self;
    const Transform* self_tf;
    btVector3 dir;
    SweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject* s, const Transform* t)
        : ClosestConvexResultCallback(from, to), self(s), self_tf(t), dir((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, self_tf);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
        const btVector3 n = normal_in_world ? r.m_hitNormalLocal
                                            : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Surfaces we touch but move along or away from do not stop us.
        if (n.dot(dir) >= -1e-4f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normal_in_world);
    }
};

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    const btCollisionObject* self;
    const Transform* self_tf;
    RayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* s, const Transform* t)
        : ClosestRayResultCallback(from, to), self(s), self_tf(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, self_tf);
    }
};

struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    const Transform* self_tf;
    float deepest = -1e-4f;  // shallower contacts are left alone
    glm::vec3 push{0.0f};
    PenetrationCallback(const btCollisionObject* s, const Transform* t) : self(s), self_tf(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self, self_tf);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float d = cp.getDistance();
        if (d < deepest) {
            deepest = d;
            // The normal points from B to A; push the mover away from the other side.
            const glm::vec3 n = to_glm(cp.m_normalWorldOnB);
            push = a->getCollisionObject() == self ? n : -n;
        }
        return 0;
    }
};

struct Hit {
    bool hit = false;
    float fraction = 1.0f;
    glm::vec3 normal{0.0f};
    glm::vec3 point{0.0f};
};

struct Pass {
    glm::vec3 pos{0.0f};
    CollisionFlags flags = CollisionFlags::None;
    bool steep_landing = false;  // the down pass ended on a slope too steep to stand on
};

// Near misses closer than this go to Bullet's narrow phase. Its sweep reports a hit within a
// millimetre of touching and its contact test shallow touches, so the margin stays well above both.
constexpr btScalar kClearGap = 0.005f;

// One move's worth of queries against the world. The blocking objects near the move are gathered
// from the broadphase once, over a region that holds the whole move; a query reaching outside it
// gathers afresh. Each query then asks Bullet's narrow phase only about the objects whose boxes it
// reaches, and of boxes and capsules only those it may touch; a sweep at a box or capsule turned
// about Y only is worked out exactly instead.
class Solver {
public:
    Solver(btCollisionWorld& w, btCollisionObject* self, btConvexShape* shape, const Transform* tf, float skin,
           float cos_limit, int iterations, float max_edge_y, float reach, std::vector<btCollisionObject*>& nearby)
        : world_(w),
          self_(self),
          shape_(shape),
          tf_(tf),
          skin_(skin),
          cos_limit_(cos_limit),
          iterations_(iterations),
          max_edge_y_(max_edge_y),
          reach_(reach),
          nearby_(nearby) {
        const auto* capsule = static_cast<const btCapsuleShape*>(shape);
        capsule_.half_height = capsule->getHalfHeight();
        capsule_.radius = capsule->getRadius();
        nearby_.clear();
    }

    Hit sweep(const glm::vec3& from, const glm::vec3& to) const {
        Hit h;
        btTransform a, b;
        a.setIdentity();
        b.setIdentity();
        a.setOrigin(to_bt(from));
        b.setOrigin(to_bt(to));
        btVector3 lo, hi, lo_to, hi_to;
        shape_->getAabb(a, lo, hi);
        shape_->getAabb(b, lo_to, hi_to);
        lo.setMin(lo_to);
        hi.setMax(hi_to);
        cover(lo, hi);
        SweepCallback cb(a.getOrigin(), b.getOrigin(), self_, tf_);
        for (btCollisionObject* o : nearby_) {
            if (cb.m_closestHitFraction <= 0.0f) break;
            if (!reaches(*o, lo, hi)) continue;
            if (swept_gap(capsule_, a.getOrigin(), b.getOrigin(), *o) > kClearGap) continue;
            const Cast c = cast_upright(capsule_, a.getOrigin(), b.getOrigin(), *o);
            if (c.result == Cast::Result::Miss) continue;
            if (c.result == Cast::Result::Hit) {
                // Reported the way Bullet's own sweep reports a hit.
                if (c.fraction < cb.m_closestHitFraction) {
                    btCollisionWorld::LocalConvexResult r(o, nullptr, c.normal, c.point, c.fraction);
                    cb.addSingleResult(r, true);
                }
                continue;
            }
            btCollisionWorld::objectQuerySingle(shape_, a, b, o, o->getCollisionShape(), o->getWorldTransform(), cb,
                                                0.0f);
        }
        if (cb.hasHit()) {
            h.hit = true;
            h.fraction = cb.m_closestHitFraction;
            h.normal = glm::normalize(to_glm(cb.m_hitNormalWorld));
            h.point = to_glm(cb.m_hitPointWorld);
        }
        return h;
    }

    glm::vec3 depenetrate(glm::vec3 pos) const {
        for (int i = 0; i < 4; ++i) {
            btTransform t;
            t.setIdentity();
            t.setOrigin(to_bt(pos));
            self_->setWorldTransform(t);
            btVector3 lo, hi;
            shape_->getAabb(t, lo, hi);
            cover(lo, hi);
            PenetrationCallback cb(self_, tf_);
            for (btCollisionObject* o : nearby_) {
                if (!reaches(*o, lo, hi)) continue;
                if (swept_gap(capsule_, t.getOrigin(), t.getOrigin(), *o) > kClearGap) continue;
                world_.contactPairTest(self_, o, cb);
            }
            if (cb.deepest >= -1e-4f) break;
            pos += cb.push * (-cb.deepest + 0.5f * skin_);
        }
        return pos;
    }

    // The closest blocking hit of a ray, or nothing.
    std::optional<btVector3> ray_normal(const glm::vec3& from, const glm::vec3& to) const {
        btVector3 lo = to_bt(from), hi = lo;
        lo.setMin(to_bt(to));
        hi.setMax(to_bt(to));
        cover(lo, hi);
        RayCallback cb(to_bt(from), to_bt(to), self_, tf_);
        btTransform a, b;
        a.setIdentity();
        b.setIdentity();
        a.setOrigin(cb.m_rayFromWorld);
        b.setOrigin(cb.m_rayToWorld);
        for (btCollisionObject* o : nearby_) {
            if (cb.m_closestHitFraction <= 0.0f) break;
            if (!reaches(*o, lo, hi)) continue;
            btCollisionWorld::rayTestSingle(a, b, o, o->getCollisionShape(), o->getWorldTransform(), cb);
        }
        if (!cb.hasHit()) return std::nullopt;
        return cb.m_hitNormalWorld;
    }

    // A contact normal at an edge is tilted; the surface under the contact decides.
    bool walkable(const Hit& h, const glm::vec3& pos) const {
        if (h.normal.y >= cos_limit_ - 1e-4f) return true;
        if (h.normal.y <= 0.0f) return false;
        // Edges support the capsule only up to the step height above where its feet started.
        if (h.point.y > max_edge_y_) return false;
        // Look just past the contact, away from the capsule's axis: at an edge that is the top
        // face the capsule is stepping onto; on a slope it is the slope itself.
        glm::vec3 outward = h.point - pos;
        outward.y = 0.0f;
        const float l = glm::length(outward);
        if (l > 1e-5f) outward *= 0.02f / l;
        const glm::vec3 from = h.point + outward + kUp * 0.05f;
        const glm::vec3 to = from - kUp * 0.1f;
        const std::optional<btVector3> n = ray_normal(from, to);
        return n && n->normalized().y() >= cos_limit_ - 1e-4f;
    }

    enum class Mode { Side, Down };

    glm::vec3 slide(glm::vec3 pos, glm::vec3 motion, Mode mode, Pass& out) const {
        glm::vec3 remaining = motion;
        const glm::vec3 first = glm::normalize(motion);
        glm::vec3 prev_n(0.0f);
        bool has_prev = false;
        for (int i = 0; i < iterations_; ++i) {
            const float len = glm::length(remaining);
            if (len < 1e-5f) break;
            const glm::vec3 dir = remaining / len;
            // Sweep one skin further than asked so that we stop a skin short of what we touch.
            const Hit h = sweep(pos, pos + dir * (len + skin_));
            if (!h.hit) {
                pos += remaining;
                break;
            }
            glm::vec3 n = h.normal;
            const float into = std::max(-glm::dot(dir, n), 0.1f);
            const float travel = glm::clamp(h.fraction * (len + skin_) - skin_ / into, 0.0f, len);
            pos += dir * travel;
            if (mode == Mode::Down) {
                out.flags |= CollisionFlags::Below;
                if (walkable(h, pos)) {
                    out.steep_landing = false;
                    return pos;
                }
                out.steep_landing = true;  // slide down along it
            } else if (n.y >= cos_limit_ - 1e-4f) {
                // A slope we can walk: follow its plane.
            } else if (n.y < -0.1f) {
                out.flags |= CollisionFlags::Above;
            } else {
                // A wall or a steep slope: slide along it without climbing.
                out.flags |= CollisionFlags::Sides;
                n.y = 0.0f;
                const float l = glm::length(n);
                if (l < 1e-4f) break;
                n /= l;
            }
            remaining = dir * (len - travel);
            remaining -= glm::dot(remaining, n) * n;
            if (has_prev && glm::dot(remaining, prev_n) < 0.0f) {
                // Wedged between two surfaces: follow their crease.
                glm::vec3 crease = glm::cross(prev_n, n);
                const float cl = glm::length(crease);
                if (cl < 1e-4f) break;
                crease /= cl;
                remaining = crease * glm::dot(crease, remaining);
            }
            if (mode == Mode::Side && glm::dot(remaining, first) <= 0.0f) break;
            if (mode == Mode::Down && remaining.y > 0.0f) remaining.y = 0.0f;
            prev_n = n;
            has_prev = true;
        }
        return pos;
    }

    // Ground within two skins below counts as standing on it, without moving there.
    void probe_ground(const glm::vec3& pos, Pass& p) const {
        const Hit h = sweep(pos, pos - kUp * (2.0f * skin_));
        if (!h.hit) return;
        p.flags |= CollisionFlags::Below;
        p.steep_landing = !walkable(h, pos);
    }

    Pass run(glm::vec3 pos, const glm::vec3& horizontal, float vertical, float step) const {
        Pass p;
        const float rise = std::max(vertical, 0.0f);
        const float up = rise + step;
        float climbed = 0.0f;
        if (up > 1e-6f) {
            const Hit h = sweep(pos, pos + kUp * (up + skin_));
            climbed = h.hit ? glm::clamp(h.fraction * (up + skin_) - skin_, 0.0f, up) : up;
            if (h.hit && climbed < rise) p.flags |= CollisionFlags::Above;
            pos.y += climbed;
        }
        if (glm::dot(horizontal, horizontal) > 1e-12f) pos = slide(pos, horizontal, Mode::Side, p);
        const float down = std::max(climbed - rise, 0.0f) + std::max(-vertical, 0.0f);
        if (down > 1e-6f) pos = slide(pos, -kUp * down, Mode::Down, p);
        if (!has(p.flags, CollisionFlags::Below) && vertical <= 0.0f) probe_ground(pos, p);
        p.pos = pos;
        return p;
    }

private:
    // Whether a query's box overlaps the object's broadphase box.
    static bool reaches(const btCollisionObject& o, const btVector3& lo, const btVector3& hi) {
        const btBroadphaseProxy* p = o.getBroadphaseHandle();
        return TestAabbAgainstAabb2(lo, hi, p->m_aabbMin, p->m_aabbMax);
    }

    struct Gather : btBroadphaseAabbCallback {
        const btCollisionObject* self;
        const Transform* self_tf;
        std::vector<btCollisionObject*>& found;
        Gather(const btCollisionObject* s, const Transform* t, std::vector<btCollisionObject*>& f)
            : self(s), self_tf(t), found(f) {}
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (blocks(o, self, self_tf)) found.push_back(o);
            return true;
        }
    };

    // Makes sure the gathered objects hold every one whose broadphase box overlaps lo..hi.
    void cover(const btVector3& lo, const btVector3& hi) const {
        if (gathered_ && region_lo_.x() <= lo.x() && region_lo_.y() <= lo.y() && region_lo_.z() <= lo.z() &&
            hi.x() <= region_hi_.x() && hi.y() <= region_hi_.y() && hi.z() <= region_hi_.z())
            return;
        const btVector3 grow(reach_, reach_, reach_);
        region_lo_ = lo - grow;
        region_hi_ = hi + grow;
        gathered_ = true;
        nearby_.clear();
        Gather g(self_, tf_, nearby_);
        world_.getBroadphase()->aabbTest(region_lo_, region_hi_, g);
    }

    btCollisionWorld& world_;
    btCollisionObject* self_;
    btConvexShape* shape_;
    const Transform* tf_;
    float skin_;
    float cos_limit_;
    int iterations_;
    float max_edge_y_;
    float reach_;  // how far the region gathered around the first query reaches beyond it, metres
    UprightCapsule capsule_;
    std::vector<btCollisionObject*>& nearby_;
    mutable bool gathered_ = false;
    mutable btVector3 region_lo_, region_hi_;
};

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

CharacterMover::CharacterMover() { mark_as_character_mover(); }

glm::vec3 CharacterMover::world_center() const {
    const Transform& t = transform();
    return t.position() + center * world_axis_scale(t);
}

glm::quat CharacterMover::world_rotation() const { return glm::quat(1.0f, 0.0f, 0.0f, 0.0f); }

ColliderShape CharacterMover::world_shape() const {
    return world_capsule(transform(), radius, height);
}

void CharacterMover::on_disable() {
    velocity_ = glm::vec3(0.0f);
    flags_ = CollisionFlags::None;
    Collider::on_disable();
}

CollisionFlags CharacterMover::move(glm::vec3 displacement) {
    flags_ = CollisionFlags::None;
    PhysicsWorld* w = ColliderAccess::world(*this);
    // A non-finite request would poison the transform for good: refuse it.
    if (!w || !is_active_and_enabled() || !finite(displacement)) {
        velocity_ = glm::vec3(0.0f);
        return flags_;
    }
    w->sync_transforms();
    btCollisionObject* self = ColliderAccess::object(*this);
    auto* shape = static_cast<btConvexShape*>(ColliderAccess::shape(*this));
    const float cos_limit = Math::cos(glm::radians(glm::clamp(slope_limit, 0.0f, 90.0f)));
    const float skin = std::max(skin_width, 1e-3f);
    const glm::vec3 start = world_center();
    const float feet = start.y - 0.5f * world_shape().height;
    // Every query of the move stays within this of the capsule where it started (or was pushed out to).
    const float reach = glm::length(displacement) + std::max(step_offset, 0.0f) + 4.0f * skin + 0.1f;
    Solver solver(w->impl().world, self, shape, &transform(), skin, cos_limit, std::max(max_iterations, 1),
                  feet + std::max(step_offset, 0.0f) + 0.01f, reach, nearby_);

    const glm::vec3 pos = solver.depenetrate(start);
    const glm::vec3 horizontal(displacement.x, 0.0f, displacement.z);
    const bool try_step = step_offset > 0.0f && glm::dot(horizontal, horizontal) > 1e-12f && displacement.y <= 0.0f;
    Pass p = solver.run(pos, horizontal, displacement.y, try_step ? step_offset : 0.0f);
    // Stepping must not carry us onto a slope we could not walk up.
    if (try_step && p.steep_landing) p = solver.run(pos, horizontal, displacement.y, 0.0f);

    flags_ = p.flags;
    const glm::vec3 delta = p.pos - start;
    // A move that went nowhere (a runner standing on the ground, pressed down by gravity) leaves
    // the transform as it is and Bullet's object where it stands.
    if (delta != glm::vec3(0.0f) || pos != start) {
        Transform& tf = transform();
        tf.set_position(tf.position() + delta);
        ColliderAccess::update_pose(w->impl().world, *this);
    }
    const float dt = Time::delta_time();
    velocity_ = dt > 0.0f ? delta / dt : glm::vec3(0.0f);
    return flags_;
}

void CharacterMover::register_type(ComponentRegistry& registry) {
    registry.add<CharacterMover>("CharacterMover")
        .tag(kRegistryTag)
        .field("center", &CharacterMover::center)
        .field("radius", &CharacterMover::radius)
        .field("height", &CharacterMover::height)
        .field("step_offset", &CharacterMover::step_offset)
        .field("slope_limit", &CharacterMover::slope_limit)
        .field("skin_width", &CharacterMover::skin_width);
}

}  // namespace engine
