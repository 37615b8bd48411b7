// Movement numbers of the runner body at 60 frames per second.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "Runner_World.h"

using namespace runner_test;

namespace {

// If the flight is not seen to end, landing_time keeps its -1, which no landing check here
// accepts.
struct Jump_Run {
    float apex = 0.0f;          // highest feet height above the start
    float landing_time = -1.0f;  // seconds from the jump until the feet are back on the floor
};

// Stands a second, then jumps and follows the flight until the runner stands again.
Jump_Run Jump_From_Flat(World& w, Character_Controller& cc) {
    // The runner has to be at rest before y0 is read, since the apex and the landing are both
    // measured from it.
    w.seconds(1.0f);
    const float y0 = cc.transform().position().y;
    const float skin = cc.characterController->skin_width;
    cc.Jump();
    Jump_Run r;
    bool left = false;
    // 240 frames are 4 seconds, far longer than the expected flight, so a runner that stays up
    // ends the loop instead of hanging the test.
    for (int f = 1; f <= 240; ++f) {
        w.frames(1);
        const float y = cc.transform().position().y;
        r.apex = std::max(r.apex, y - y0);
        // In its first frames the runner may still be within the skin width of y0. Without this
        // flag, frame 1 could already count as the landing.
        if (y > y0 + 0.05f) left = true;
        // Back down: the mover rests within its skin width of the floor.
        if (left && y <= y0 + skin + 1e-3f) {
            // Frames count from 1, so a landing seen in frame 76 gives 76 / 60, about 1.27
            // seconds.
            r.landing_time = static_cast<float>(f) * kFrame;
            break;
        }
    }
    return r;
}

// Turns +z by the rotation and measures the result in the ground plane: (0, 0, 1) gives 0 degrees
// and (1, 0, 0) gives 90. Results lie between -180 and 180.
float Yaw_Degrees(const engine::Transform& t) {
    const glm::vec3 f = t.rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    return glm::degrees(std::atan2(f.x, f.z));
}

}  // namespace

TEST(RunnerMovement, JumpFromFlatGroundPeaksAtTwoUnitsAndLandsAfterAboutOnePointTwoSixSeconds) {
    World w;
    flat_floor(w);
    auto& cc = w.player();
    const Jump_Run r = Jump_From_Flat(w, cc);
    EXPECT_NEAR(r.apex, 1.95f, 0.02f);
    // The tolerance of 0.05 seconds is three frames either way.
    EXPECT_NEAR(r.landing_time, 1.26f, 0.05f);
    EXPECT_TRUE(cc.Get_Is_Ground());
    EXPECT_FALSE(cc.Get_Is_Jump()) << "the request is used up by the jump";
}

TEST(RunnerMovement, AnAIRunnerJumpsTheSameHeight) {
    World w;
    flat_floor(w);
    auto& cc = w.ai(glm::vec3(0.0f));
    // The same helper and the same bounds as for the player, so a change to only one kind of
    // runner's jump shows up here.
    const Jump_Run r = Jump_From_Flat(w, cc);
    EXPECT_NEAR(r.apex, 1.95f, 0.02f);
    EXPECT_NEAR(r.landing_time, 1.26f, 0.05f);
}

TEST(RunnerMovement, PlanarDistanceFollowsTheUnnormalisedInput) {
    struct Case {
        glm::vec2 input;
        glm::vec3 expected;  // after one second
    };
    // Each expected distance is 4 times the input, with input y going to world z: (0.5, -0.25)
    // gives (2, 0, -1). A normalised diagonal would give only about 2.83 on each axis.
    const Case cases[] = {
        {{0.0f, 1.0f}, {0.0f, 0.0f, 4.0f}},
        {{1.0f, 1.0f}, {4.0f, 0.0f, 4.0f}},  // about 5.66 along the diagonal
        {{-1.0f, 0.0f}, {-4.0f, 0.0f, 0.0f}},
        {{0.5f, -0.25f}, {2.0f, 0.0f, -1.0f}},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps speed, facing and position from carrying over into the
        // next.
        World w;
        flat_floor(w);
        auto& cc = w.player();
        w.seconds(0.5f);
        const glm::vec3 p0 = cc.transform().position();
        cc.On_Move_Start();
        cc.On_Move(c.input);
        w.seconds(1.0f);
        const glm::vec3 d = cc.transform().position() - p0;
        SCOPED_TRACE(testing::Message() << "input " << c.input.x << "," << c.input.y);
        EXPECT_NEAR(d.x, c.expected.x, 0.05f);
        EXPECT_NEAR(d.y, 0.0f, cc.characterController->skin_width + 0.01f) << "stays on the floor";
        EXPECT_NEAR(d.z, c.expected.z, 0.05f);
        // The walk lasts one second, so the distance covered is also the speed: for (0.5, -0.25)
        // about 2.24.
        EXPECT_NEAR(cc.Get_Curr_Speed(), glm::length(c.expected), 0.05f);
    }
}

TEST(RunnerMovement, TurnsTowardsTheInputAndKeepsItsFacingWhenReleased) {
    World w;
    flat_floor(w);
    auto& cc = w.player();
    w.frames(10);
    EXPECT_NEAR(Yaw_Degrees(cc.transform()), 0.0f, 0.5f) << "a fresh runner faces +z";
    cc.On_Move_Start();
    cc.On_Move({1.0f, 0.0f});
    w.frames(2);
    // Two frames after a quarter turn is asked for, the yaw must have left 0 without reaching 90,
    // which rules out both a late start and a snap.
    const float turning = Yaw_Degrees(cc.transform());
    EXPECT_GT(turning, 1.0f);
    EXPECT_LT(turning, 89.0f) << "the turn is spread over several frames";
    w.seconds(1.0f);
    EXPECT_NEAR(Yaw_Degrees(cc.transform()), 90.0f, 0.5f);

    cc.On_Move_End();
    EXPECT_EQ(cc.Get_On_Move(), glm::vec2(0.0f));
    const glm::vec3 p = cc.transform().position();
    w.seconds(0.5f);
    EXPECT_NEAR(Yaw_Degrees(cc.transform()), 90.0f, 0.5f);
    // Over half a second even a short slide would exceed a thousandth of a unit.
    EXPECT_NEAR(glm::length(cc.transform().position() - p), 0.0f, 1e-3f) << "stops at once";
}

TEST(RunnerMovement, WalkingOffALedgeAfterStandingFallsAtTheClampFromTheFirstFrame) {
    World w;
    // The ledge's top is at y = 3 and it ends at z = 1, one unit ahead of the runner. The lower
    // floor's top is at y = 0, which leaves a drop of 3.
    w.ground("Ledge", {-5.0f, -1.0f, -5.0f}, {5.0f, 3.0f, 1.0f});
    w.ground("Below", {-20.0f, -1.0f, -20.0f}, {20.0f, 0.0f, 20.0f});
    auto& cc = w.player({0.0f, 3.0f, 0.0f});
    w.seconds(1.0f);
    ASSERT_TRUE(cc.Get_Is_Ground());
    // Because the downward speed is already at its limit on the ground, the fall measured below
    // has no build-up phase.
    EXPECT_FLOAT_EQ(cc.m_Velocity.y, Character_Controller::kMaxFallSpeed) << "standing holds the clamp";

    cc.On_Move_Start();
    cc.On_Move({0.0f, 1.0f});
    // The wait also ends after 120 frames, so the assertion that follows tells a real step off the
    // edge from a timeout.
    w.frames_until([&] { return !cc.Get_Is_Ground(); }, 120);
    ASSERT_FALSE(cc.Get_Is_Ground());
    // Clear of the edge, each frame drops the full 9.18 / 60; never more.
    w.frames_until([&] { return cc.transform().position().z > 1.6f; }, 60);
    float prev = cc.transform().position().y;
    float fastest = 0.0f;
    for (int f = 0; f < 10; ++f) {
        w.frames(1);
        const float y = cc.transform().position().y;
        // The frame that reaches the floor is cut short and would look too slow, so measuring
        // stops before it counts.
        if (y <= 0.01f) break;
        fastest = std::max(fastest, (prev - y) / kFrame);
        EXPECT_NEAR((prev - y) / kFrame, 9.18f, 0.05f) << "frame " << f;
        prev = y;
    }
    // The check in the loop allows 0.05 either way; this one holds the upper side to 0.001.
    EXPECT_LE(fastest, 9.18f + 1e-3f);
}

TEST(RunnerMovement, NoRunnerFallsFasterThanTheClamp) {
    World w;
    auto& cc = w.ai({0.0f, 100.0f, 0.0f});
    float prev = cc.transform().position().y;
    for (int f = 0; f < 300; ++f) {
        w.frames(1);
        const float y = cc.transform().position().y;
        EXPECT_LE((prev - y) / kFrame, 9.18f + 1e-3f);
        prev = y;
    }
    // There is no floor here. 300 frames at the clamp would drop about 45.9 units, so asking for
    // more than 40 proves a real fall; a hovering runner would pass every check in the loop.
    EXPECT_LT(prev, 100.0f - 40.0f);
}

TEST(RunnerMovement, AJumpButtonPressInTheAirIsDroppedAndTheLandingDoesNotJump) {
    World w;
    flat_floor(w);
    auto& cc = w.player();
    w.seconds(1.0f);
    cc.Jump();
    // A third of a second is well inside the flight of about 1.26 seconds.
    w.frames(20);
    ASSERT_FALSE(cc.Get_Is_Ground());
    cc.Jump();
    // The request must be gone at once. If it were kept, the landing would use it up and start a
    // second jump.
    EXPECT_FALSE(cc.Get_Is_Jump());
    // Together with the 20 frames this is about 1.83 seconds: past the first landing, but in the
    // middle of a second flight if there were one.
    w.seconds(1.5f);
    EXPECT_TRUE(cc.Get_Is_Ground());
    EXPECT_NEAR(cc.transform().position().y, 0.0f, 0.1f);
    const float y = cc.transform().position().y;
    w.seconds(0.5f);
    EXPECT_NEAR(cc.transform().position().y, y, 1e-3f) << "still standing";
}

TEST(RunnerMovement, OnlyThePlayersJumpFromTheGroundPlaysTheJumpSound) {
    World w;
    flat_floor(w);
    auto& sound = w.scene().create("Sound").add_component<Recording_Sound>();
    auto& player = w.player();
    auto& ai = w.ai({5.0f, 0.0f, 0.0f});
    // Both runners must be on the ground first, because a jump in the air is dropped and its
    // silence would prove nothing about the AI.
    w.seconds(0.5f);
    ai.Jump();
    EXPECT_TRUE(sound.sounds.empty()) << "AI runners make no sound";
    player.Jump();
    // No frame runs after the call, so the sound has to come from Jump() itself.
    EXPECT_EQ(sound.sounds, std::vector<Type_Sound>{Type_Sound::Jump});
    w.frames(20);
    player.Jump();  // in the air: dropped, silent
    EXPECT_EQ(sound.sounds.size(), 1u);
}
