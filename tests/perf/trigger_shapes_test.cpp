// Trigger overlaps are worked out from the shapes' geometry (a box's core grown by Bullet's margin,
// a sphere's centre, a capsule's segment) instead of by GJK. Two checks of every pair of shapes the
// world builds: a table of hand-placed pairs just touching and just apart (faces, caps, edges and
// corners, turned), and many random poses against Bullet's own contact test.
#include <gtest/gtest.h>
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <stdexcept>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "perf/Bullet_Distance.h"
#include "perf/Bullet_World.h"
#include "physics/Physics_Fixture.h"

using namespace engine;

namespace {

struct Shape {
    enum Kind { Box, Sphere, Capsule } kind;
    glm::vec3 size;  // Box: edge lengths; Sphere: radius in x; Capsule: radius in x, height in y
};

Shape box(glm::vec3 edges) { return {Shape::Box, edges}; }
Shape ball(float r) { return {Shape::Sphere, {r, 0, 0}}; }
Shape capsule(float r, float height) { return {Shape::Capsule, {r, height, 0}}; }

glm::quat turn(float degrees, glm::vec3 axis) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }

// Turns the box's corner diagonal (1, 1, 1) onto +x.
glm::quat corner_on_x() {
    const glm::vec3 d = glm::normalize(glm::vec3(1, 1, 1));
    return glm::angleAxis(std::acos(d.x), glm::normalize(glm::cross(d, glm::vec3(1, 0, 0))));
}

Collider& add_shape(GameObject& go, const Shape& s) {
    switch (s.kind) {
        case Shape::Box: {
            auto& c = go.add_component<BoxCollider>();
            c.size = s.size;
            return c;
        }
        case Shape::Sphere: {
            auto& c = go.add_component<SphereCollider>();
            c.radius = s.size.x;
            return c;
        }
        case Shape::Capsule: {
            auto& c = go.add_component<CapsuleCollider>();
            c.radius = s.size.x;
            c.height = s.size.y;
            return c;
        }
    }
    throw std::logic_error("no such shape");
}

// A moving trigger and a standing collider; whether they overlap after a frame at given poses.
class ShapePair : public PhysicsFixture {
protected:
    GameObject* zone = nullptr;
    GameObject* other = nullptr;
    TriggerLog* log = nullptr;

    void make(const Shape& trigger_shape, const Shape& other_shape) {
        zone = &scene().create("Zone");
        Collider& z = add_shape(*zone, trigger_shape);
        z.is_trigger = true;
        z.set_kinematic_marker(true);
        log = &zone->add_component<TriggerLog>();
        other = &scene().create("Other");
        other->transform().set_position({0, -50, 0});
        add_shape(*other, other_shape);
        frames(1);
    }

    // Places both and runs a frame; true while the two are in a pair.
    bool overlap_at(glm::vec3 zone_at, glm::quat zone_turn, glm::vec3 other_at, glm::quat other_turn) {
        zone->transform().set_position(zone_at);
        zone->transform().set_rotation(zone_turn);
        other->transform().set_position(other_at);
        other->transform().set_rotation(other_turn);
        frames(1);
        return log->enters.size() > log->exits.size();
    }
};

struct PairCase {
    const char* name;
    Shape zone, other;
    glm::quat zone_turn, other_turn;
    glm::vec3 direction;  // from the zone's centre to the other's
    float touch;          // centre distance at which the two surfaces meet
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class ShapePairTest : public ShapePair, public ::testing::WithParamInterface<PairCase> {};

TEST_P(ShapePairTest, JustTouchingOverlapsAndJustApartDoesNot) {
    const PairCase& p = GetParam();
    make(p.zone, p.other);
    const glm::vec3 centre{3, 1, -2};
    const glm::vec3 d = glm::normalize(p.direction);
    for (int round = 0; round < 2; ++round) {  // in, out, in, out: each change heard once
        EXPECT_TRUE(overlap_at(centre, p.zone_turn, centre + d * (p.touch - 0.005f), p.other_turn)) << "round " << round;
        EXPECT_FALSE(overlap_at(centre, p.zone_turn, centre + d * (p.touch + 0.005f), p.other_turn)) << "round " << round;
    }
    // The same pair with the sides' poses swapped over the trigger: which side moves does not matter.
    EXPECT_TRUE(overlap_at(centre - d * (p.touch - 0.005f), p.zone_turn, centre, p.other_turn));
    EXPECT_FALSE(overlap_at(centre - d * (p.touch + 0.005f), p.zone_turn, centre, p.other_turn));
}

const glm::quat kNone(1, 0, 0, 0);
// Bullet's box is its core (half extents less the margin, 0.04 here) grown by the margin: an edge
// reaches core * sqrt(2) + 0.04 from the centre, a corner core * sqrt(3) + 0.04.
const float kEdge = 0.96f * std::sqrt(2.0f) + 0.04f;
const float kCorner = 0.96f * std::sqrt(3.0f) + 0.04f;

INSTANTIATE_TEST_SUITE_P(
    Pairs, ShapePairTest,
    ::testing::Values(
        PairCase{"BallOnABoxFace", box({2, 2, 2}), ball(0.5f), kNone, kNone, {1, 0, 0}, 1.5f},
        PairCase{"BallOnATurnedBoxFace", box({2, 4, 2}), ball(0.5f), turn(30, {0, 1, 0}), kNone,
                 {std::cos(glm::radians(30.0f)), 0, -std::sin(glm::radians(30.0f))}, 1.5f},
        PairCase{"BallOnABoxCorner", box({2, 2, 2}), ball(0.5f), corner_on_x(), kNone, {1, 0, 0}, kCorner + 0.5f},
        PairCase{"BallOnAnUprightCapsuleSide", capsule(0.5f, 3), ball(0.3f), kNone, kNone, {0, 0, 1}, 0.8f},
        PairCase{"BallOnACapsuleCap", capsule(0.5f, 3), ball(0.3f), kNone, kNone, {0, 1, 0}, 1.5f + 0.3f},
        PairCase{"BallOnATiltedCapsuleCap", capsule(0.5f, 3), ball(0.3f), turn(90, {0, 0, 1}), kNone, {-1, 0, 0}, 1.8f},
        PairCase{"BallOnABall", ball(0.7f), ball(0.4f), kNone, kNone, {1, 2, 3}, 1.1f},
        PairCase{"CapsuleStandingBesideABox", box({2, 2, 2}), capsule(0.5f, 2), kNone, kNone, {1, 0, 0}, 1.5f},
        PairCase{"CapsuleStandingOnABox", box({2, 2, 2}), capsule(0.5f, 2), kNone, kNone, {0, 1, 0}, 2.0f},
        PairCase{"CapsuleLyingOnATurnedBox", box({2, 2, 6}), capsule(0.5f, 4), turn(40, {0, 1, 0}), turn(90, {0, 0, 1}),
                 {0, 1, 0}, 1.5f},
        PairCase{"CapsuleAgainstABoxEdge", box({2, 2, 2}), capsule(0.5f, 2), turn(45, {0, 1, 0}), kNone, {1, 0, 0},
                 kEdge + 0.5f},
        PairCase{"CapsuleTiltedAgainstABoxCorner", box({2, 2, 2}), capsule(0.5f, 3), corner_on_x(), turn(90, {0, 0, 1}),
                 {1, 0, 0}, kCorner + 1.5f},
        PairCase{"CapsulesSideBySide", capsule(0.5f, 2), capsule(0.4f, 3), kNone, kNone, {1, 0, 0}, 0.9f},
        PairCase{"CapsulesCrossed", capsule(0.5f, 4), capsule(0.4f, 4), turn(90, {1, 0, 0}), turn(90, {0, 0, 1}),
                 {0, 1, 0}, 0.9f},
        PairCase{"CapsulesCapToCap", capsule(0.5f, 2), capsule(0.4f, 3), kNone, kNone, {0, 1, 0}, 0.5f + 0.5f + 1.1f + 0.4f},
        PairCase{"CapsulesTurnedAskew", capsule(0.5f, 3), capsule(0.5f, 3), turn(90, {1, 0, 0}), turn(90, {1, 0, 0}) * turn(30, {0, 0, 1}),
                 {0, 1, 0}, 1.0f},
        PairCase{"BoxesFaceToFace", box({2, 2, 2}), box({1, 3, 1}), kNone, kNone, {1, 0, 0}, 1.5f},
        PairCase{"BoxesStackedAndTurned", box({4, 2, 4}), box({2, 2, 2}), kNone, turn(45, {0, 1, 0}), {0, 1, 0}, 2.0f},
        PairCase{"BoxEdgeAgainstAFace", box({2, 2, 2}), box({2, 2, 2}), kNone, turn(45, {0, 1, 0}), {1, 0, 0}, 1.0f + kEdge},
        PairCase{"BoxCornerAgainstAFace", box({2, 2, 2}), box({2, 2, 2}), kNone, corner_on_x(), {1, 0, 0}, 1.0f + kCorner},
        PairCase{"BoxCornerAgainstABoxCorner", box({2, 2, 2}), box({2, 2, 2}), corner_on_x(), turn(180, {0, 1, 0}) * corner_on_x(),
                 {1, 0, 0}, 2.0f * kCorner}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

// Bullet's contact test on the same two shapes is the reference for random poses, except where the
// two only just touch or miss (within 1e-4) and, for two boxes, within their margins: Bullet's own
// box test sees sharp boxes, the world rounded ones.
std::unique_ptr<btCollisionShape> bullet_shape(const Shape& s) {
    switch (s.kind) {
        case Shape::Box:
            return std::make_unique<btBoxShape>(btVector3(s.size.x, s.size.y, s.size.z) * 0.5f);
        case Shape::Sphere:
            return std::make_unique<btSphereShape>(s.size.x);
        case Shape::Capsule:
            return std::make_unique<btCapsuleShape>(s.size.x, s.size.y - 2.0f * s.size.x);
    }
    return nullptr;
}

struct Contact : Bullet_World {

    // The least contact distance between the two (negative inside), counting up to 1 apart.
    float distance(btCollisionShape& a, glm::vec3 pa, glm::quat ra, btCollisionShape& b, glm::vec3 pb, glm::quat rb) {
        btCollisionObject oa, ob;
        oa.setCollisionShape(&a);
        ob.setCollisionShape(&b);
        auto pose = [](glm::vec3 p, glm::quat r) {
            btTransform t;
            t.setOrigin({p.x, p.y, p.z});
            t.setRotation({r.x, r.y, r.z, r.w});
            return t;
        };
        oa.setWorldTransform(pose(pa, ra));
        ob.setWorldTransform(pose(pb, rb));
        return static_cast<float>(least_contact_distance(world, oa, &ob, 1.0f));
    }
};

struct RandomCase {
    const char* name;
    Shape zone, other;
};

void PrintTo(const RandomCase& c, std::ostream* os) { *os << c.name; }

class RandomPairTest : public ShapePair, public ::testing::WithParamInterface<RandomCase> {};

TEST_P(RandomPairTest, MatchesBulletsContactTestAtRandomPoses) {
    const RandomCase& p = GetParam();
    make(p.zone, p.other);
    const bool boxes = p.zone.kind == Shape::Box && p.other.kind == Shape::Box;
    const float unsure = boxes ? 0.08f : 1e-4f;
    Contact reference;
    auto za = bullet_shape(p.zone), ob = bullet_shape(p.other);
    std::mt19937 rng(17);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    auto random_turn = [&] {
        const glm::vec3 axis{u(rng), u(rng), u(rng) + 0.01f};
        return glm::angleAxis(3.1416f * u(rng), glm::normalize(axis));
    };
    int in = 0, out = 0;
    for (int i = 0; i < 1500; ++i) {
        const glm::vec3 at{2.5f * u(rng), 2.5f * u(rng), 2.5f * u(rng)};
        const glm::quat zr = random_turn(), orr = random_turn();
        const float d = reference.distance(*za, glm::vec3(0), zr, *ob, at, orr);
        const bool got = overlap_at(glm::vec3(0), zr, at, orr);
        if (std::abs(d) < unsure) continue;
        ASSERT_EQ(got, d < 0.0f) << "pose " << i << ": the other at " << at.x << ", " << at.y << ", " << at.z
                                 << ", contact distance " << d;
        (got ? in : out)++;
    }
    // Both answers came up often enough to mean something.
    EXPECT_GT(in, 100);
    EXPECT_GT(out, 100);
}

INSTANTIATE_TEST_SUITE_P(Pairs, RandomPairTest,
                         ::testing::Values(RandomCase{"BoxAndBall", box({2, 1, 3}), ball(0.6f)},
                                           RandomCase{"BoxAndCapsule", box({2, 1, 3}), capsule(0.4f, 2.2f)},
                                           RandomCase{"BallAndCapsule", ball(0.8f), capsule(0.5f, 3)},
                                           RandomCase{"CapsuleAndCapsule", capsule(0.3f, 2.5f), capsule(0.6f, 1.5f)},
                                           RandomCase{"CapsuleAndBox", capsule(0.5f, 2), box({0.5f, 3, 1})},
                                           RandomCase{"BallAndBall", ball(0.9f), ball(0.5f)},
                                           RandomCase{"BoxAndBox", box({2, 1, 3}), box({1.5f, 0.4f, 2})}),
                         [](const ::testing::TestParamInfo<RandomCase>& info) { return std::string(info.param.name); });

}  // namespace
