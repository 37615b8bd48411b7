/*
 * Moves capsule characters against floors, walls, steps, ramps and each other, then checks where
 * they end up and which contact flags they report. A test builds its obstacles, drives the mover
 * for a number of frames with move or walk_frame, and reads the position of the feet. Nothing
 * pulls a mover down by itself: falling is part of the moves the test asks for. With a radius of
 * 0.5, a mover should stop half a unit before a wall's face, and many expected values come from
 * that.
 */
#include <cmath>

#include "Physics_Fixture.h"

using engine::CollisionFlags;

namespace {

// The transform sits at the soles because the fixture raises the capsule's centre by half its
// height. The head is therefore at feet + 2.
glm::vec3 feet(engine::CharacterMover& m) { return m.transform().position(); }

}  // namespace

class MoverTest : public PhysicsFixture {};

TEST_F(MoverTest, FallsOntoGroundAndReportsBelow) {
    floor();
    auto& m = mover("Runner", {0, 1, 0});
    // Each move asks for 0.153 down, so the mover lands at about the seventh. The remaining moves
    // press it onto the floor, where it must neither sink nor lose its footing.
    for (int i = 0; i < 60; ++i) {
        m.move({0, -9.18f / 60.0f, 0});
        frames(1);
    }
    EXPECT_TRUE(m.is_grounded());
    // It may hover by its skin and a little more, but the next check lets it sink by no more than
    // 0.005.
    EXPECT_NEAR(feet(m).y, 0.0f, m.skin_width + 0.02f);
    EXPECT_GE(feet(m).y, -0.005f);

    // Moving up (a jump) is not standing.
    const CollisionFlags up = m.move({0, 0.1f, 0});
    EXPECT_FALSE(engine::has(up, CollisionFlags::Below));
    EXPECT_FALSE(m.is_grounded());
}

TEST_F(MoverTest, WalkingDiagonallyIntoAWallSlidesAlongIt) {
    floor();
    box("Wall", {0, 1, 3}, {20, 2, 1});  // face at z = 2.5
    auto& m = mover("Runner", {0, 0.05f, 0});
    bool sides = false;
    // Gathers the flag over the whole walk, as the first frames have no wall to touch. In 120
    // frames the mover is asked for 8 units along x and 8 along z, and the wall may take away just
    // the z part.
    for (int i = 0; i < 120; ++i) sides |= engine::has(walk_frame(m, {4, 0, 4}), CollisionFlags::Sides);
    EXPECT_TRUE(sides);
    EXPECT_LE(feet(m).z, 2.5f - 0.5f + 1e-3f);
    EXPECT_GT(feet(m).z, 1.8f);
    // Most of the sideways part survives the contact.
    EXPECT_GT(feet(m).x, 7.0f);
    EXPECT_NEAR(feet(m).y, 0.0f, 0.1f);
}

TEST_F(MoverTest, StraightIntoAWallStops) {
    floor();
    box("Wall", {0, 1, 3}, {20, 2, 1});
    auto& m = mover("Runner", {0, 0.05f, 0});
    for (int i = 0; i < 120; ++i) walk_frame(m, {0, 0, 4});
    // 8 units are asked for and 2 are free: the face at 2.5 less the radius.
    EXPECT_LE(feet(m).z, 2.0f + 1e-3f);
    EXPECT_NEAR(feet(m).x, 0.0f, 1e-3f);
    // The walk still asks for 4 units/s at the end, so a speed near zero shows that velocity tells
    // what happened and not what was wanted.
    EXPECT_NEAR(glm::length(m.velocity()), 0.0f, 0.05f);
}

struct StepCase {
    float height;
    bool climbs;
};

class MoverStepTest : public MoverTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(MoverStepTest, ClimbsOnlyStepsUpToTheOffset) {
    const StepCase c = GetParam();
    floor();
    // Raised by half its height so that it stands on the floor with its top at c.height. It is 4
    // deep, so the 6 units walked in 90 frames end at about z = 6, still on top, and the height
    // can be checked there.
    box("Step", {0, c.height / 2, 5}, {10, c.height, 4});  // front face at z = 3
    auto& m = mover("Runner", {0, 0.05f, 0});
    for (int i = 0; i < 90; ++i) walk_frame(m, {0, 0, 4});
    if (c.climbs) {
        EXPECT_GT(feet(m).z, 3.5f);
        EXPECT_NEAR(feet(m).y, c.height, 0.1f);
        EXPECT_TRUE(m.is_grounded());
    } else {
        // A step that is too high acts as a wall: 3 less the radius.
        EXPECT_LE(feet(m).z, 2.5f + 1e-3f);
        EXPECT_NEAR(feet(m).y, 0.0f, 0.1f);
    }
}

// The heights close in on the mover's default step offset, which must lie from 0.3 up to somewhere
// below 0.45. Changing that default may mean changing these rows.
INSTANTIATE_TEST_SUITE_P(Heights, MoverStepTest,
                         ::testing::Values(StepCase{0.1f, true}, StepCase{0.3f, true}, StepCase{0.45f, false},
                                           StepCase{0.5f, false}));

struct SlopeCase {
    float degrees;
    bool climbs;
};

class MoverSlopeTest : public MoverTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(MoverSlopeTest, WalksUpSlopesWithinTheLimitOnly) {
    const SlopeCase c = GetParam();
    floor();
    // A long ramp rising towards +z, its foot near z = 2.
    const float a = glm::radians(c.degrees);
    const float len = 20.0f;
    auto& ramp = box("Ramp", {0, 0, 0}, {10, 0.5f, len});
    ramp.transform().set_euler_angles({-c.degrees, 0, 0});
    // The box's own z and y axes after the turn, written out by hand. They must match the sign of
    // the rotation above: a negative angle about x lifts the +z end.
    const glm::vec3 up_along(0, std::sin(a), std::cos(a));
    const glm::vec3 normal(0, std::cos(a), -std::sin(a));
    // Starts at the wanted foot of the top face, goes half the length up the slope and half the
    // thickness down into the box. For 20 degrees this puts the centre at about y = 3.19, z =
    // 11.48, and the top face begins at exactly y = 0, z = 2.
    ramp.transform().set_position(glm::vec3(0, 0, 2) + up_along * (len / 2) - normal * 0.25f);
    auto& m = mover("Runner", {0, 0.05f, 0});
    for (int i = 0; i < 120; ++i) walk_frame(m, {0, 0, 4});
    if (c.climbs) {
        // The height of the ramp 1.5 units beyond its foot, about 0.55 at 20 degrees and 1.26 at
        // 40, so the limit grows with the slope.
        EXPECT_GT(feet(m).y, 1.5f * std::tan(a));
        EXPECT_GT(feet(m).z, 4.0f);
    } else {
        // Not zero, since the mover may ride up a little where the round bottom of the capsule
        // meets the ramp.
        EXPECT_LT(feet(m).y, 0.6f);
        EXPECT_LT(feet(m).z, 3.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, MoverSlopeTest,
                         ::testing::Values(SlopeCase{20.0f, true}, SlopeCase{40.0f, true}, SlopeCase{50.0f, false},
                                           SlopeCase{70.0f, false}));

TEST_F(MoverTest, VelocityIsTheActualDisplacementOverFrameTime) {
    floor();
    auto& m = mover("Runner", {0, 0.05f, 0});
    frames(1);  // the frame time is 1/60 from here on
    m.move({0, 0, 4.0f / 60.0f});
    // Read straight after move, with no frame in between: 4/60 of a unit in 1/60 of a second is 4
    // units/s.
    EXPECT_NEAR(m.velocity().z, 4.0f, 1e-3f);
    EXPECT_NEAR(m.velocity().x, 0.0f, 1e-4f);
}

TEST_F(MoverTest, FastFallDoesNotTunnelThroughThinGround) {
    box("Thin", {0, -0.05f, 0}, {10, 0.1f, 10});
    auto& m = mover("Runner", {0, 5, 0});
    frames(1);
    // One move from y = 5 to far below a slab 0.1 thick. Testing just the end position would find
    // nothing there, so the path in between has to be checked.
    const CollisionFlags f = m.move({0, -200, 0});
    EXPECT_TRUE(engine::has(f, CollisionFlags::Below));
    EXPECT_GT(feet(m).y, -0.01f);
    EXPECT_LT(feet(m).y, 0.2f);
}

TEST_F(MoverTest, PushesItselfOutOfABoxItStartsIn) {
    floor();
    auto& crate = box("Crate", {0.0f, 0.5f, 0.8f}, {4, 1, 1});  // overlaps the capsule's front by 0.2
    auto& m = mover("Runner", {0, 0.05f, 0});
    // A move of zero length must still resolve the overlap.
    m.move({0, 0, 0});
    // The crate's near face is at z = 0.3, so the feet have to go back to about -0.2. The height
    // must stay as it was: the way out is backwards, not up over the crate.
    EXPECT_LE(feet(m).z, 0.3f - 0.5f + 0.05f);
    EXPECT_NEAR(feet(m).y, 0.05f, 0.05f);
    // A point just within the capsule's front, at about half the crate's height.
    EXPECT_FALSE(world.point_inside(crate, m.world_center() + glm::vec3(0, -0.5f, 0.49f)));
}

TEST_F(MoverTest, DisabledMoverNeitherMovesNorBlocks) {
    floor();
    auto& blocker = mover("Blocker", {0, 0.05f, 2});
    auto& m = mover("Runner", {0, 0.05f, 0});
    frames(1);

    blocker.set_enabled(false);
    const glm::vec3 before = feet(blocker);
    // A disabled mover ignores the request and reports no contact, and the checks below see that
    // neither position nor velocity changed.
    EXPECT_EQ(blocker.move({1, 0, 0}), CollisionFlags::None);
    EXPECT_EQ(feet(blocker), before);
    EXPECT_EQ(blocker.velocity(), glm::vec3(0.0f));

    // Walks straight through where the disabled one stands.
    for (int i = 0; i < 60; ++i) walk_frame(m, {0, 0, 4});
    EXPECT_GT(feet(m).z, 3.5f);

    // Enabled again it blocks.
    blocker.set_enabled(true);
    // The runner is near z = 4 by now and could reach 8. Two radii of 0.5 keep the centres 1
    // apart, so it has to stop at 5.
    blocker.transform().set_position({0, 0.05f, 6});
    for (int i = 0; i < 60; ++i) walk_frame(m, {0, 0, 4});
    EXPECT_LE(feet(m).z, 5.0f + 1e-3f);
}

TEST_F(MoverTest, TriggersNeverBlock) {
    floor();
    box("Zone", {0, 1, 3}, {10, 2, 1}, true);
    auto& m = mover("Runner", {0, 0.05f, 0});
    for (int i = 0; i < 60; ++i) walk_frame(m, {0, 0, 4});
    // The walk covers 4 units. A solid box in this place would have held the mover at z = 2.
    EXPECT_GT(feet(m).z, 3.5f);
}

TEST_F(MoverTest, CarriedByAMovingParentAndStillCollides) {
    auto& platform = box("Platform", {0, -0.25f, 0}, {6, 0.5f, 6});
    auto& wall = box("Rail", {0, 0.5f, 2.5f}, {6, 1, 0.5f});
    wall.transform().set_parent(&platform.transform());
    auto& m = mover("Runner", {0, 0.05f, 0});
    // Lets the mover settle from 0.05 above the platform before it becomes a child, so that no
    // fall is left over for the part without moves.
    for (int i = 0; i < 10; ++i) walk_frame(m, {0, 0, 0});
    m.transform().set_parent(&platform.transform());

    // Standing still, mover idle: the platform's motion alone carries it.
    for (int i = 0; i < 60; ++i) {
        platform.transform().translate({0.05f, 0, 0});
        frames(1);
    }
    // 60 steps of 0.05, taken over through the parent alone.
    EXPECT_NEAR(feet(m).x, 3.0f, 1e-3f);

    // Steering while the platform keeps moving: it still stops at the rail that rides along.
    for (int i = 0; i < 120; ++i) {
        // The platform moves first in the frame, so the mover must be tested against the rail's
        // new place and not last frame's.
        platform.transform().translate({0.05f, 0, 0});
        walk_frame(m, {0, 0, 4});
    }
    // Compared with the platform instead of a fixed number, as both have travelled a further 6
    // units along x.
    EXPECT_NEAR(feet(m).x, platform.transform().position().x, 0.05f);
    EXPECT_LE(feet(m).z, 2.25f - 0.5f + 1e-3f);
    EXPECT_GT(feet(m).z, 1.5f);
    EXPECT_NEAR(feet(m).y, 0.0f, 0.1f);
}

TEST_F(MoverTest, JumpingIntoACeilingReportsAboveAndStopsUnderIt) {
    floor();
    box("Ceiling", {0, 3.0f, 0}, {10, 0.5f, 10});  // underside at 2.75
    auto& m = mover("Runner", {0, 0.05f, 0});
    frames(1);
    // The head starts at 2.05 with 0.7 of free space above it, and the move asks for 2.
    const CollisionFlags f = m.move({0, 2.0f, 0});
    EXPECT_TRUE(engine::has(f, CollisionFlags::Above));
    EXPECT_LE(feet(m).y + 2.0f, 2.75f + 1e-3f);
    EXPECT_GT(feet(m).y + 2.0f, 2.6f);
}

TEST_F(MoverTest, SlidesDownASlopeTooSteepToStandOn) {
    auto& ramp = box("Ramp", {0, 0, 0}, {10, 0.5f, 20});
    ramp.transform().set_euler_angles({-60.0f, 0, 0});  // rises towards +z
    // Starts over the lower half of the ramp, whose top face here is at about -4.33 + 0.5 = -3.83.
    // The mover falls first and slides afterwards. Its moves point straight down, so a change in z
    // can come only from the slope.
    auto& m = mover("Runner", {0, 4, -2.5f});
    const float z = feet(m).z;
    for (int i = 0; i < 120; ++i) {
        m.move({0, -9.18f / 60.0f, 0});
        frames(1);
    }
    EXPECT_LT(feet(m).z, z - 0.5f);  // pushed down the slope, towards -z
    EXPECT_LT(feet(m).y, 3.0f);
}

TEST_F(MoverTest, WalkingIntoACornerStaysOutOfBothWalls) {
    floor();
    auto& a = box("WallA", {0, 1, 3}, {10, 2, 1});   // face at z = 2.5
    auto& b = box("WallB", {3, 1, 0}, {1, 2, 10});   // face at x = 2.5
    auto& m = mover("Runner", {0, 0.05f, 0});
    // Asks for 12 units on both axes. Sliding along one wall must not carry the mover through the
    // other.
    for (int i = 0; i < 180; ++i) walk_frame(m, {4, 0, 4});
    EXPECT_NEAR(feet(m).z, 2.0f, 0.05f);
    EXPECT_NEAR(feet(m).x, 2.0f, 0.05f);
    const glm::vec3 c = m.world_center();
    // Stricter than the ranges above: a mover at z = 2.02 would pass those, but its point at 2.51
    // would be inside the wall.
    EXPECT_FALSE(world.point_inside(a, c + glm::vec3(0, 0, 0.49f)));
    EXPECT_FALSE(world.point_inside(b, c + glm::vec3(0.49f, 0, 0)));
}

TEST_F(MoverTest, ARisingPlatformLiftsAnActiveMover) {
    auto& lift = box("Lift", {0, -0.25f, 0}, {4, 0.5f, 4});
    auto& m = mover("Runner", {0, 0.05f, 0});
    for (int i = 0; i < 5; ++i) walk_frame(m, {0, 0, 0});
    // The mover is not a child of the lift and asks only to go down, so it rises by being pushed
    // out of the platform in its own moves. After 60 frames the top has gone from 0 to 3.
    for (int i = 0; i < 60; ++i) {
        lift.transform().translate({0, 0.05f, 0});  // faster than one skin per frame
        walk_frame(m, {0, 0, 0});
    }
    const float top = lift.transform().position().y + 0.25f;
    EXPECT_GE(feet(m).y, top - 0.01f);
    EXPECT_LT(feet(m).y, top + 0.1f);
}
