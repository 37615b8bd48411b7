// The mover skips Bullet's narrow phase for a box when its cheap gap says the capsule cannot
// reach it. That gap must never claim room that is not there: checked against Bullet's own
// distance (its contact test, along the sweep) and its own sweep, for boxes turned every way,
// capsules at faces, edges and corners, grazing, resting in contact and starting inside; and on
// a flat face it must be the true gap, or the skip would never happen.
#include <gtest/gtest.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <random>
#include <string>

#include "engine/physics/CapsuleGap.h"

using engine::UprightCapsule;

namespace {

// The runner's capsule: radius 0.5, height 2.
constexpr UprightCapsule kCapsule{0.5f, 0.5f};
// What the mover treats as clear (its narrow-phase threshold).
constexpr btScalar kClear = 0.005f;

struct Scene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    btBoxShape box_shape;
    btCollisionObject box;
    btCapsuleShape capsule_shape{kCapsule.radius, 2.0f * kCapsule.half_height};
    btCollisionObject capsule;

    Scene(const btVector3& size, const btVector3& at, const btQuaternion& turn) : box_shape(size * 0.5f) {
        box.setCollisionShape(&box_shape);
        box.setWorldTransform(btTransform(turn, at));
        world.addCollisionObject(&box);
        capsule.setCollisionShape(&capsule_shape);
        world.updateAabbs();
    }

    // Bullet's signed distance between the capsule at `c` and the box (up to 10 apart).
    btScalar distance(const btVector3& c) {
        capsule.setWorldTransform(btTransform(btQuaternion::getIdentity(), c));
        struct Closest : btCollisionWorld::ContactResultCallback {
            btScalar d = 10.0f;
            btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                     const btCollisionObjectWrapper*, int, int) override {
                d = std::min(d, cp.getDistance());
                return 0;
            }
        } cb;
        cb.m_closestDistanceThreshold = 10.0f;
        world.contactPairTest(&capsule, &box, cb);
        return cb.d;
    }

    // The least distance along the sweep, sampled finely.
    btScalar least_distance(const btVector3& from, const btVector3& to) {
        btScalar d = distance(from);
        for (int i = 1; i <= 200; ++i) d = std::min(d, distance(from.lerp(to, btScalar(i) / 200)));
        return d;
    }

    // Whether Bullet's sweep of the capsule from `from` to `to` hits the box.
    bool sweep_hits(const btVector3& from, const btVector3& to) {
        btCollisionWorld::ClosestConvexResultCallback cb(from, to);
        world.convexSweepTest(&capsule_shape, btTransform(btQuaternion::getIdentity(), from),
                              btTransform(btQuaternion::getIdentity(), to), cb, 0.0f);
        return cb.hasHit();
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
};

const btVector3 kUp(0, 1, 0);
const btQuaternion kLevel = btQuaternion::getIdentity();

class CapsuleGapTest : public ::testing::TestWithParam<GapCase> {};

TEST_P(CapsuleGapTest, NeverMoreThanBulletsDistanceAndClearOnlyWhereItsSweepMisses) {
    const GapCase& c = GetParam();
    Scene s(c.size, c.at, c.rotation);
    const btScalar gap = engine::swept_gap_to_box(kCapsule, c.from, c.to, s.box);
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
        GapCase{"StartingDeepInside", {2, 2, 2}, {0, 1, 0}, turn({0, 1, 1}, 15), {0.2f, 1.3f, 0}, {0.3f, 1.3f, 0}}),
    [](const auto& info) { return info.param.name; });

// Boxes of every size turned at random, capsules near them standing and moving up to a metre.
TEST(CapsuleGapRandomTest, NeverMoreThanBulletsDistanceAnywhereNearAnyBox) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f), size(0.1f, 5.0f), angle(0.0f, 180.0f);
    for (int i = 0; i < 300; ++i) {
        const btVector3 dims(size(rng), size(rng), size(rng));
        const btVector3 axis(unit(rng), unit(rng), unit(rng) + 1e-3f);
        Scene s(dims, {0, 0, 0}, turn(axis, angle(rng)));
        const btScalar spread = 0.5f * dims.length() + 0.8f;  // mostly near the box
        const btVector3 from(unit(rng) * spread, unit(rng) * spread, unit(rng) * spread);
        const btVector3 to = i % 3 == 0 ? from : from + btVector3(unit(rng), unit(rng), unit(rng)) * 0.6f;
        const btScalar gap = engine::swept_gap_to_box(kCapsule, from, to, s.box);
        const btScalar truth = s.least_distance(from, to);
        EXPECT_LE(gap, truth + 1e-4f) << "case " << i;
        if (gap > kClear) {
            EXPECT_FALSE(s.sweep_hits(from, to)) << "case " << i;
        }
    }
}

}  // namespace
