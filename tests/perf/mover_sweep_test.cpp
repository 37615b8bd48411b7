// The mover's moves against turned boxes, edges, corners, grazing walls and surfaces it starts in:
// where it ends, what it reports, and that it ends outside every shape, judged by Bullet's own
// contact test in a separate world holding the same course. These are the cases where asking the
// narrow phase about fewer objects, or a cheaper question, could let a capsule through or in.
#include <gtest/gtest.h>
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "perf/Bullet_Distance.h"
#include "perf/Bullet_World.h"
#include "physics/Physics_Fixture.h"

using engine::CollisionFlags;

namespace {

constexpr float kAny = std::numeric_limits<float>::quiet_NaN();

struct Block {
    glm::vec3 size, at;
    glm::vec3 axis{0, 1, 0};
    float degrees = 0.0f;
    glm::quat rotation() const { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }
};

struct MoveCase {
    std::string name;
    std::vector<Block> blocks;
    glm::vec3 start;            // feet
    glm::vec3 step;             // one move's displacement
    int moves = 1;
    glm::vec3 expect{kAny};     // feet at the end, where it matters (kAny: any)
    float tolerance = 0.01f;
    CollisionFlags flags = CollisionFlags::None;  // reported by the last move, at least these
    std::vector<glm::vec3> runners = {};          // other runners' feet, standing
};

const Block kFloor{{40, 1, 40}, {0, -0.5f, 0}};

// Deepest penetration of a runner's capsule with its feet at `feet` into the course (0 when clear).
class Referee : Bullet_World {
public:
    explicit Referee(const MoveCase& c) {
        for (const Block& b : c.blocks)
            add(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f), b.at, b.rotation(), "block");
        for (const glm::vec3& r : c.runners)
            add(std::make_unique<btCapsuleShape>(0.5f, 1.0f), r + glm::vec3(0, 1, 0), glm::quat(1, 0, 0, 0), "runner");
        world.updateAabbs();
    }

    float penetration(const glm::vec3& feet) {
        btCollisionObject probe;
        probe.setCollisionShape(&capsule_);
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(feet.x, feet.y + 1.0f, feet.z)));
        return -least_contact_distance(world, probe, nullptr, 0.0f);
    }

private:
    btCapsuleShape capsule_{0.5f, 1.0f};
};

class MoverSweepTest : public PhysicsFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoverSweepTest, EndsWhereExpectedAndOutsideEveryShape) {
    const MoveCase& c = GetParam();
    for (std::size_t i = 0; i < c.blocks.size(); ++i) {
        auto& b = box("Block" + std::to_string(i), c.blocks[i].at, c.blocks[i].size);
        b.transform().set_rotation(c.blocks[i].rotation());
    }
    for (std::size_t i = 0; i < c.runners.size(); ++i) mover("Other" + std::to_string(i), c.runners[i]);
    auto& m = mover("Runner", c.start);
    frames(1);
    Referee referee(c);
    CollisionFlags flags = CollisionFlags::None;
    float deepest = 0.0f;
    for (int i = 0; i < c.moves; ++i) {
        flags = m.move(c.step);
        deepest = std::max(deepest, referee.penetration(m.transform().position()));
    }
    const glm::vec3 feet = m.transform().position();
    EXPECT_LT(deepest, 1e-3f) << "ended inside the course";
    for (int k = 0; k < 3; ++k) {
        if (!std::isnan(c.expect[k])) {
            EXPECT_NEAR(feet[k], c.expect[k], c.tolerance) << "axis " << k;
        }
    }
    EXPECT_EQ(flags & c.flags, c.flags) << "flags " << static_cast<unsigned>(flags);
}

INSTANTIATE_TEST_SUITE_P(
    Course, MoverSweepTest,
    ::testing::Values(
        // A wall's face at z = 2.5: the capsule stops a skin short of it.
        MoveCase{"HeadOnIntoAWall", {kFloor, {{10, 2, 1}, {0, 1, 3}}}, {0, 0.02f, 1.7f}, {0, 0, 0.5f}, 1,
                 {0, kAny, 2.5f - 0.5f - 0.02f}, 0.005f, CollisionFlags::Sides},
        MoveCase{"IntoAWallTurned30AboutY", {kFloor, {{10, 2, 1}, {0, 1, 3}, {0, 1, 0}, 30}}, {0, 0.02f, 1.0f},
                 {0, 0, 0.2f}, 8, {kAny, 0.0f, kAny}, 0.03f, CollisionFlags::Sides},
        // A centimetre a move: each sweep reaches only a little past the wall.
        MoveCase{"CreepingIntoAWallTurned20AboutY", {kFloor, {{10, 2, 1}, {0, 1, 1.5f}, {0, 1, 0}, 20}},
                 {0, 0.02f, 0}, {0, -0.01f, 0.01f}, 80, {kAny, 0.0f, kAny}, 0.03f, CollisionFlags::Sides},
        MoveCase{"CreepingOntoTheRidgeOfATiltedBox", {{{6, 2, 2}, {0, 0, 0}, {1, 0, 0}, 45}}, {0, 1.6f, -0.3f},
                 {0, -0.01f, 0.005f}, 80, {kAny, kAny, kAny}, 0.01f, CollisionFlags::None},
        MoveCase{"IntoTheEdgeOfAPillarTurned45", {kFloor, {{1, 2, 1}, {0, 1, 2}, {0, 1, 0}, 45}}, {0.05f, 0.02f, 0.4f},
                 {0, 0, 0.1f}, 8, {kAny, 0.0f, kAny}, 0.03f, CollisionFlags::Sides},
        MoveCase{"OntoTheCornerOfABoxTurnedEveryWay", {{{1.5f, 1.5f, 1.5f}, {0, 0, 0}, {1, 2, 3}, 50}},
                 {0.3f, 1.8f, 0.2f}, {0, -0.15f, 0}, 10, {kAny, kAny, kAny}, 0.01f, CollisionFlags::None},
        // The wall's face a millimetre beyond the capsule's side: it walks by untouched.
        MoveCase{"GrazingAlongAWall", {kFloor, {{1, 3, 20}, {1.001f, 1.5f, 0}}}, {0, 0.02f, 0}, {0, 0, 0.2f}, 5,
                 {0, 0.02f, 1.0f}, 0.002f, CollisionFlags::None},
        MoveCase{"StartingAMillimetreInsideAWall", {kFloor, {{1, 3, 20}, {0.999f, 1.5f, 0}}}, {0, 0.02f, 0},
                 {0, 0, 0.2f}, 5, {kAny, kAny, 1.0f}, 0.01f, CollisionFlags::None},
        MoveCase{"StartingOnTheFloorFalling", {kFloor}, {0, 0, 0}, {0, -0.15f, 0}, 3, {0, 0.01f, 0}, 0.011f,
                 CollisionFlags::Below},
        MoveCase{"FallingFastOntoAThinTiltedBoard", {{{6, 0.1f, 6}, {0, 0, 0}, {1, 0, 0}, 15}}, {0, 5, 0},
                 {0, -8, 0}, 1, {0, kAny, kAny}, 0.01f, CollisionFlags::Below},
        // Ten times a runner's speed in one move, straight at a pillar 2.5 ahead.
        MoveCase{"OneLongMoveAtAPillar", {kFloor, {{1, 2, 1}, {0, 1, 3}}, {{1, 2, 1}, {2.5f, 1, 1.5f}}},
                 {0, 0.02f, 0}, {0, 0, 3.0f}, 1, {0, kAny, 2.5f - 0.5f - 0.02f}, 0.005f, CollisionFlags::Sides},
        MoveCase{"IntoAnotherRunner", {kFloor}, {0, 0.02f, 0}, {0, 0, 0.3f}, 4, {0, kAny, 1.2f - 1.0f - 0.02f}, 0.01f,
                 CollisionFlags::Sides, {{0, 0.02f, 1.2f}}},
        MoveCase{"UpALowStepTurned30", {kFloor, {{2, 0.2f, 2}, {0, 0.1f, 2}, {0, 1, 0}, 30}}, {0, 0.02f, 0},
                 {0, -0.1f, 0.1f}, 30, {kAny, 0.2f, kAny}, 0.03f, CollisionFlags::Below},
        MoveCase{"IntoACreaseOfTwoTurnedWalls",
                 {kFloor, {{6, 2, 0.5f}, {1.5f, 1, 2}, {0, 1, 0}, 40}, {{6, 2, 0.5f}, {-1.5f, 1, 2}, {0, 1, 0}, -40}},
                 {0, 0.02f, 0}, {0, -0.1f, 0.2f}, 20, {0, 0.0f, kAny}, 0.03f, CollisionFlags::Sides}),
    [](const auto& info) { return info.param.name; });

}  // namespace
