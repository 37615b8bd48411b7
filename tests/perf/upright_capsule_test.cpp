// The mover skips Bullet's narrow phase for a box or capsule when its cheap gap says the runner's
// capsule cannot reach it, and works a sweep at one turned about Y out exactly. The gap must never
// claim room that is not there: checked against Bullet's own distance (its contact test, along the
// sweep) and its own sweep, for boxes turned every way, the capsule at faces, edges and corners,
// grazing, resting in contact and starting inside, and other runners and posts; and where a flat
// face decides it, it must be the true gap, or the skip would never happen. The exact sweep must
// touch where Bullet's distance says they touch, with Bullet's normal, never later than Bullet's
// own sweep stops, and miss only what never touches.
#include <gtest/gtest.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include "engine/physics/UprightCapsule.h"
#include "perf/Bullet_Distance.h"
#include "perf/Bullet_World.h"

using engine::UprightCapsule;

namespace {

// The runner's capsule: radius 0.5, height 2.
constexpr UprightCapsule kCapsule{0.5f, 0.5f};
// What the mover treats as clear (its narrow-phase threshold).
constexpr btScalar kClear = 0.005f;

// The other shape: a box of `size`, or with `capsule_radius` set a capsule along its Y of that
// radius and `size.y` tall, caps included.
struct Solid {
    btVector3 size;
    float capsule_radius = 0.0f;
    std::unique_ptr<btConvexShape> make() const {
        if (capsule_radius > 0.0f) return std::make_unique<btCapsuleShape>(capsule_radius, size.y() - 2 * capsule_radius);
        return std::make_unique<btBoxShape>(size * 0.5f);
    }
};

struct Scene : Bullet_World {
    std::unique_ptr<btConvexShape> shape;
    btCollisionObject other;
    btCapsuleShape capsule_shape{kCapsule.radius, 2.0f * kCapsule.half_height};
    btCollisionObject capsule;
    btSphereShape dot_shape{1e-3f};
    btCollisionObject dot;

    Scene(const Solid& solid, const btVector3& at, const btQuaternion& turn) : shape(solid.make()) {
        other.setCollisionShape(shape.get());
        other.setWorldTransform(btTransform(turn, at));
        world.addCollisionObject(&other);
        capsule.setCollisionShape(&capsule_shape);
        dot.setCollisionShape(&dot_shape);
        world.updateAabbs();
    }
    Scene(const btVector3& size, const btVector3& at, const btQuaternion& turn) : Scene(Solid{size}, at, turn) {}
    // The other shape goes before the world: it must let go of it first.
    ~Scene() { world.removeCollisionObject(&other); }

    // Bullet's signed distance between a probe and the other shape (up to 10 apart).
    btScalar distance_of(btCollisionObject& probe) { return least_contact_distance(world, probe, &other, 10.0f); }

    // Bullet's signed distance between the capsule at `c` and the other shape.
    btScalar distance(const btVector3& c) {
        capsule.setWorldTransform(btTransform(btQuaternion::getIdentity(), c));
        return distance_of(capsule);
    }

    // The least distance along the sweep, sampled finely.
    btScalar least_distance(const btVector3& from, const btVector3& to) {
        btScalar d = distance(from);
        for (int i = 1; i <= 200; ++i) d = std::min(d, distance(from.lerp(to, btScalar(i) / 200)));
        return d;
    }

    // Bullet's sweep of the capsule from `from` to `to` against the box.
    struct Sweep {
        bool hit;
        btScalar fraction;
        btVector3 normal;
    };
    Sweep sweep(const btVector3& from, const btVector3& to) {
        btCollisionWorld::ClosestConvexResultCallback cb(from, to);
        world.convexSweepTest(&capsule_shape, btTransform(btQuaternion::getIdentity(), from),
                              btTransform(btQuaternion::getIdentity(), to), cb, 0.0f);
        return {cb.hasHit(), cb.m_closestHitFraction, cb.m_hitNormalWorld};
    }
    bool sweep_hits(const btVector3& from, const btVector3& to) { return sweep(from, to).hit; }

    // How far a point is from the other shape's surface (Bullet's distance of a millimetre ball
    // there, plus its radius), and from the capsule's segment at `c`.
    btScalar from_surface(const btVector3& point) {
        dot.setWorldTransform(btTransform(btQuaternion::getIdentity(), point));
        return distance_of(dot) + dot_shape.getRadius();
    }
    static btScalar from_segment(const btVector3& point, const btVector3& c) {
        const btScalar y = btClamped(point.y(), c.y() - kCapsule.half_height, c.y() + kCapsule.half_height);
        return (point - btVector3(c.x(), y, c.z())).length();
    }
};

btQuaternion turn(const btVector3& axis, float degrees) {
    return btQuaternion(axis.normalized(), btRadians(degrees));
}

struct GapCase {
    std::string name;
    btVector3 size, at;
    btQuaternion rotation;
    btVector3 from, to;     // capsule centres
    btScalar exact = -1.0f;  // the true least gap where a flat face decides it, else below zero
    float capsule_radius = 0.0f;  // set: the other shape is a capsule of `size.y`
};

const btVector3 kUp(0, 1, 0);
const btQuaternion kLevel = btQuaternion::getIdentity();

class CapsuleGapTest : public ::testing::TestWithParam<GapCase> {};

TEST_P(CapsuleGapTest, NeverMoreThanBulletsDistanceAndClearOnlyWhereItsSweepMisses) {
    const GapCase& c = GetParam();
    Scene s(Solid{c.size, c.capsule_radius}, c.at, c.rotation);
    const btScalar gap = engine::swept_gap(kCapsule, c.from, c.to, s.other);
    const btScalar truth = s.least_distance(c.from, c.to);
    EXPECT_LE(gap, truth + 1e-4f) << "claims " << gap << " where Bullet finds " << truth;
    if (gap > kClear) {
        EXPECT_FALSE(s.sweep_hits(c.from, c.to)) << "skipped a box Bullet's sweep hits";
    }
    if (c.exact >= 0.0f) {
        EXPECT_NEAR(truth, c.exact, 2e-3f) << "the case's own figure is off";
        EXPECT_NEAR(gap, c.exact, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, CapsuleGapTest,
    ::testing::Values(
        // Ground 1 thick, top at y = 0; the capsule's foot is 1 below its centre.
        GapCase{"RestingOnTheTop", {10, 1, 10}, {0, -0.5f, 0}, kLevel, {0, 1.02f, 0}, {0, 1.02f, 0}, 0.02f},
        GapCase{"WalkingAcrossTheTop", {10, 1, 10}, {0, -0.5f, 0}, kLevel, {0, 1.02f, 0}, {0.1f, 1.02f, 0.1f}, 0.02f},
        GapCase{"FallingOntoTheTop", {10, 1, 10}, {0, -0.5f, 0}, kLevel, {0, 1.2f, 0}, {0, 0.9f, 0}},
        GapCase{"StandingInTheTop", {10, 1, 10}, {0, -0.5f, 0}, kLevel, {0, 0.99f, 0}, {0, 0.99f, 0}},
        GapCase{"TunnellingThroughThinGround", {10, 0.1f, 10}, {0, -0.05f, 0}, kLevel, {0, 5, 0}, {0, -3, 0}},
        // A wall turned about Y: its faces stay upright, so the gap to a face is still exact.
        GapCase{"BesideAWallTurnedAboutY", {0.5f, 3, 8}, {0, 1.5f, 0}, turn(kUp, 30), {-0.25f - 0.5f - 0.1f, 1, 0},
                {-0.25f - 0.5f - 0.1f, 1, 0}},
        GapCase{"GrazingAWallAMillimetreOff", {1, 3, 8}, {1, 1.5f, 0}, kLevel, {-0.001f, 1.5f, -2}, {-0.001f, 1.5f, 2},
                0.001f},
        GapCase{"MovingAwayFromAWallItTouches", {1, 3, 8}, {1, 1.5f, 0}, kLevel, {0, 1.5f, 0}, {-0.3f, 1.5f, 0}, 0.0f},
        GapCase{"IntoTheEdgeOfABoxTurned45AboutY", {2, 2, 2}, {0, 1, 0}, turn(kUp, 45), {0, 1, -2.5f}, {0, 1, -1.8f}},
        GapCase{"PastTheEdgeOfABoxTurned45AboutY", {2, 2, 2}, {0, 1, 0}, turn(kUp, 45), {-2.2f, 1, -2.2f},
                {-2.2f, 1, 2.2f}},
        GapCase{"OverTheRidgeOfABoxTurned45AboutZ", {2, 2, 6}, {0, 0, 0}, turn({0, 0, 1}, 45), {0.2f, 2.5f, 0},
                {0.2f, 2.3f, 0}},
        GapCase{"BesideARampTiltedAboutX", {6, 0.5f, 10}, {0, 0, 0}, turn({1, 0, 0}, -30), {0, 1.8f, 0},
                {0, 1.6f, 0.2f}},
        GapCase{"AtTheCornerOfABoxTurnedEveryWay", {1.5f, 1.5f, 1.5f}, {0, 0, 0}, turn({1, 2, 3}, 50), {1.5f, 1.9f, 1.2f},
                {1.4f, 1.7f, 1.1f}},
        GapCase{"UnderASlantedCeiling", {4, 0.3f, 4}, {0, 3, 0}, turn({1, 0, 1}, 20), {0.3f, 1.2f, 0}, {0.3f, 1.6f, 0}},
        GapCase{"StartingDeepInside", {2, 2, 2}, {0, 1, 0}, turn({0, 1, 1}, 15), {0.2f, 1.3f, 0}, {0.3f, 1.3f, 0}},
        // Another runner standing, 2 tall; the level line between the centres sees the gap.
        GapCase{"BesideAnotherRunner", {0, 2, 0}, {0, 1, 0}, kLevel, {0.8f, 1, 0.8f}, {0.8f, 1, 0.8f},
                std::sqrt(1.28f) - 1.0f, 0.5f},
        GapCase{"OnTopOfAnotherRunner", {0, 2, 0}, {0, 1, 0}, kLevel, {0, 3.05f, 0}, {0, 3.05f, 0}, 0.05f, 0.5f},
        GapCase{"WalkingPastAnotherRunner", {0, 2, 0}, {0, 1, 0}, kLevel, {-1.2f, 1, 1.1f}, {1.2f, 1, 1.1f}, -1.0f,
                0.5f},
        GapCase{"AgainstATiltedPost", {0, 3, 0}, {0, 1.5f, 0}, turn({1, 0, 0}, 30), {0.75f, 1, 0}, {0.6f, 1.2f, 0},
                -1.0f, 0.2f}),
    [](const auto& info) { return info.param.name; });

using engine::Cast;

// Checks one exact sweep against Bullet's; `what` names the case in messages.
void expect_agrees_with_bullet(Scene& s, const btVector3& from, const btVector3& to, const Cast& cast,
                               const std::string& what) {
    const Scene::Sweep bullet = s.sweep(from, to);
    if (cast.result == Cast::Result::Miss) {
        // Bullet's sweep may stop a millimetre short of a box it never touches; it must not overlap.
        EXPECT_GE(s.least_distance(from, to), -1e-4f) << what << ": missed a box it runs into";
        return;
    }
    if (cast.result != Cast::Result::Hit) return;
    ASSERT_TRUE(bullet.hit) << what << ": a hit Bullet's sweep does not find";
    const btVector3 at = from.lerp(to, cast.fraction);
    EXPECT_NEAR(s.distance(at), 0.0f, 2e-4f) << what << ": not touching where it says";
    EXPECT_LE(bullet.fraction, cast.fraction + 1e-4f) << what << ": later than Bullet's sweep";
    EXPECT_GT(cast.normal.dot(bullet.normal.normalized()), 0.999f) << what << ": normal";
    EXPECT_NEAR(cast.normal.length(), 1.0f, 1e-5f) << what;
    // The point is on the box's surface and on the capsule's.
    EXPECT_NEAR(s.from_surface(cast.point), 0.0f, 2e-4f) << what << ": point off the other shape";
    EXPECT_NEAR(Scene::from_segment(cast.point, at), kCapsule.radius, 2e-4f) << what << ": point off the capsule";
}

struct CastCase {
    std::string name;
    btVector3 size, at;
    float yaw;  // degrees about Y
    btVector3 from, to;
    Cast::Result expect;
    float capsule_radius = 0.0f;  // set: the other shape is a capsule of `size.y`
};

class UprightCastTest : public ::testing::TestWithParam<CastCase> {};

TEST_P(UprightCastTest, TouchesWhereBulletSaysTheyTouch) {
    const CastCase& c = GetParam();
    Scene s(Solid{c.size, c.capsule_radius}, c.at, turn(kUp, c.yaw));
    const Cast cast = engine::cast_upright(kCapsule, c.from, c.to, s.other);
    EXPECT_EQ(cast.result, c.expect);
    expect_agrees_with_bullet(s, c.from, c.to, cast, c.name);
}

using R = Cast::Result;
INSTANTIATE_TEST_SUITE_P(
    Sweeps, UprightCastTest,
    ::testing::Values(
        CastCase{"FallingOntoTheTop", {10, 1, 10}, {0, -0.5f, 0}, 0, {0.3f, 1.2f, 0.1f}, {0.3f, 0.8f, 0.1f}, R::Hit},
        CastCase{"FallingOntoATopTurned30", {4, 1, 4}, {0, -0.5f, 0}, 30, {1, 1.3f, 1}, {1, 0.7f, 1}, R::Hit},
        CastCase{"WalkingIntoAFaceTurned30", {0.5f, 3, 8}, {0, 1.5f, 0}, 30, {-1.5f, 1, 0}, {-0.3f, 1, 0}, R::Hit},
        CastCase{"IntoAVerticalEdge", {2, 2, 2}, {0, 1, 0}, 45, {0.1f, 1, -2.5f}, {0.1f, 1, -1.5f}, R::Hit},
        CastCase{"DroppingOntoATopEdge", {2, 2, 2}, {0, -1, 0}, 20, {1.45f, 1.3f, 0.2f}, {1.45f, 0.5f, 0.2f}, R::Hit},
        CastCase{"DiagonallyOntoATopCorner", {2, 2, 2}, {0, -1, 0}, 10, {1.8f, 1.5f, 1.8f}, {0.8f, 0.4f, 0.8f}, R::Hit},
        CastCase{"UpIntoACeiling", {4, 0.5f, 4}, {0, 3, 0}, 60, {0.5f, 1.2f, 0}, {0.5f, 2.0f, 0}, R::Hit},
        CastCase{"UpIntoACeilingEdge", {4, 0.5f, 4}, {0, 3, 0}, 0, {2.3f, 1.2f, 0}, {2.3f, 2.0f, 0}, R::Hit},
        CastCase{"ShallowlyIntoAWall", {1, 3, 20}, {1.1f, 1.5f, 0}, 0, {-0.1f, 1, 0}, {0.2f, 1, 3}, R::Hit},
        CastCase{"GrazingPastAFace", {1, 3, 20}, {1.01f, 1.5f, 0}, 0, {0, 1, -2}, {0, 1, 2}, R::Miss},
        CastCase{"PassingAnEdgeByAHair", {2, 2, 2}, {0, 1, 0}, 45, {-1.5f, 1, -1.92f}, {1.5f, 1, -1.92f}, R::Miss},
        CastCase{"PassingOverACornerByAHair", {2, 2, 2}, {0, -1, 0}, 0, {-2, 1.03f, 1.04f}, {2, 1.03f, 1.04f},
                 R::Miss},
        CastCase{"MovingAway", {10, 1, 10}, {0, -0.5f, 0}, 0, {0, 1.1f, 0}, {0, 1.5f, 0}, R::Miss},
        CastCase{"StoppingShort", {10, 1, 10}, {0, -0.5f, 0}, 0, {0, 1.5f, 0}, {0, 1.1f, 0}, R::Miss},
        CastCase{"StartingInContact", {10, 1, 10}, {0, -0.5f, 0}, 0, {0, 1.001f, 0}, {0, 0.8f, 0}, R::Unsure},
        CastCase{"StartingInside", {2, 2, 2}, {0, 1, 0}, 0, {0, 1.5f, 0}, {0, 1.5f, 1}, R::Unsure},
        // Another runner standing (radius 0.5, 2 tall) and a thin post.
        CastCase{"IntoAnotherRunner", {0, 2, 0}, {0, 1, 0}, 0, {0, 1, -2}, {0, 1, -0.5f}, R::Hit, 0.5f},
        CastCase{"IntoAnotherRunnerOffCentre", {0, 2, 0}, {0, 1, 0}, 0, {0.7f, 1.3f, -2}, {0.7f, 1.3f, 0}, R::Hit, 0.5f},
        CastCase{"LandingOnAnotherRunner", {0, 2, 0}, {0, 1, 0}, 0, {0.3f, 3.5f, 0}, {0.3f, 2.5f, 0}, R::Hit, 0.5f},
        CastCase{"DiagonallyOntoAnotherRunnersHead", {0, 2, 0}, {0, 1, 0}, 0, {-1.5f, 3.8f, 0.4f}, {0, 2.6f, 0.4f},
                 R::Hit, 0.5f},
        CastCase{"PassingAnotherRunnerByAHair", {0, 2, 0}, {0, 1, 0}, 0, {-2, 1, 1.01f}, {2, 1, 1.01f}, R::Miss, 0.5f},
        CastCase{"IntoAThinPost", {0, 3, 0}, {0, 1.5f, 0}, 0, {0.2f, 1, -2}, {0.2f, 1, 0}, R::Hit, 0.2f},
        CastCase{"StandingAgainstAnotherRunner", {0, 2, 0}, {0, 1, 0}, 0, {1.001f, 1, 0}, {0.8f, 1, 0}, R::Unsure,
                 0.5f}),
    [](const auto& info) { return info.param.name; });

TEST(UprightCastTiltTest, LeavesATiltedBoxOrCapsuleToBullet) {
    // The up axis tilted by 30 degrees down to 0.05 (8.7e-4 rad), turned about X, a diagonal, and
    // an axis near Y (which tilts it by a third of the turn).
    const std::pair<btVector3, float> tilts[] = {{{1, 0, 0}, 30.0f},   {{1, 0, 0}, 0.05f}, {{1, 0, 1}, 0.5f},
                                                 {{1, 0, 1}, 0.05f},   {{0.3f, 1, 0}, 30.0f}, {{0.3f, 1, 0}, 0.5f}};
    for (const auto& [axis, degrees] : tilts) {
        for (const Solid& solid : {Solid{{4, 0.5f, 4}}, Solid{{0, 3, 0}, 0.3f}}) {
            Scene s(solid, {0, 0, 0}, turn(axis, degrees));
            EXPECT_EQ(engine::cast_upright(kCapsule, {0, 3, 0}, {0, 0, 0}, s.other).result, R::Unsure)
                << degrees << " degrees";
        }
    }
}

// Boxes and capsules of every size turned about Y at random, sweeps of up to two metres near them.
TEST(UprightCastRandomTest, AgreesWithBulletNearAnyUprightBox) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f), size(0.1f, 5.0f), angle(0.0f, 360.0f);
    for (int i = 0; i < 400; ++i) {
        const btVector3 dims(size(rng), size(rng), size(rng));
        // Every fourth a capsule, as thin as a post or as wide as a barrel.
        const Solid solid{dims, i % 4 == 3 ? std::min(0.5f * dims.y(), 0.05f + 0.2f * dims.x()) : 0.0f};
        Scene s(solid, {0, 0, 0}, turn(kUp, angle(rng)));
        const btScalar spread = 0.5f * dims.length() + 1.2f;
        const btVector3 from(unit(rng) * spread, unit(rng) * spread, unit(rng) * spread);
        const btVector3 to = from + btVector3(unit(rng), unit(rng), unit(rng)) * 1.2f;
        const Cast cast = engine::cast_upright(kCapsule, from, to, s.other);
        expect_agrees_with_bullet(s, from, to, cast, "case " + std::to_string(i));
    }
}

// Boxes and capsules of every size turned at random, the runner's capsule near them standing and
// moving up to a metre.
TEST(CapsuleGapRandomTest, NeverMoreThanBulletsDistanceAnywhereNearAnyBox) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f), size(0.1f, 5.0f), angle(0.0f, 180.0f);
    for (int i = 0; i < 300; ++i) {
        const btVector3 dims(size(rng), size(rng), size(rng));
        const btVector3 axis(unit(rng), unit(rng), unit(rng) + 1e-3f);
        const Solid solid{dims, i % 4 == 3 ? std::min(0.5f * dims.y(), 0.05f + 0.2f * dims.x()) : 0.0f};
        Scene s(solid, {0, 0, 0}, turn(axis, angle(rng)));
        const btScalar spread = 0.5f * dims.length() + 0.8f;  // mostly near the box
        const btVector3 from(unit(rng) * spread, unit(rng) * spread, unit(rng) * spread);
        const btVector3 to = i % 3 == 0 ? from : from + btVector3(unit(rng), unit(rng), unit(rng)) * 0.6f;
        const btScalar gap = engine::swept_gap(kCapsule, from, to, s.other);
        const btScalar truth = s.least_distance(from, to);
        EXPECT_LE(gap, truth + 1e-4f) << "case " << i;
        if (gap > kClear) {
            EXPECT_FALSE(s.sweep_hits(from, to)) << "case " << i;
        }
    }
}

}  // namespace
