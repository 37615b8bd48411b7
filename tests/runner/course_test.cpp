// The player's runner in the real game scene on the test course, steered through the input
// actions the way the keyboard and the input script steer it.
#include <gtest/gtest.h>

#include "app/InputScript.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "support/Race_Fixture.h"

using race_test::Race;

namespace {
// Plays the test course in the game scene that the Race fixture builds, driving the runner by held
// keys, a timed input script or direct placement. Play must come first in the player tests: it
// builds the scene, starts the game and waits until the runner is grounded with its mover on.
// Run_Course then steers one fixed route, and its flag decides whether the gap is jumped. Waits
// are conditions on position or state with a time limit, so checks happen where the runner is and
// not after a fixed number of frames.
class Runner_On_Course : public Race {
protected:
    void Play() {
        Build(0);
        h.game->On_Start_Play_Game();
        ASSERT_TRUE(Until([&] { return h.player->Get_Is_Active_CharacterController() && h.player->Get_Is_Ground(); }, 2.0f));
        Step(30);  // the spawn point is a little above the floor: settle
    }
    engine::InputSystem& Input() { return *engine.get<engine::InputSystem>(); }
    glm::vec3 Pos() const { return h.player->transform().position(); }
    // Holds W from the start, climbs the step, jumps onto the ledge, then jumps the gap or walks
    // into it.
    void Run_Course(bool jump_gap) {
        // W goes down here and is not released in this method, so the runner keeps pushing forward
        // through all the waits below.
        Play();
        Input().key_down(engine::Key::W);
        ASSERT_TRUE(Until([&] { return Pos().z > 5.0f; }, 3.0f));
        EXPECT_NEAR(Pos().y, test_course::kStepTop, 0.1f) << "walked up the step";
        ASSERT_TRUE(Until([&] { return Pos().z > 7.6f; }, 2.0f));
        Tap_Jump();
        ASSERT_TRUE(Until([&] { return Pos().z > 10.0f; }, 2.0f));
        ASSERT_TRUE(Until([&] { return h.player->Get_Is_Ground(); }, 2.0f));
        Step(5);
        EXPECT_NEAR(Pos().y, test_course::kLedgeTop, 0.1f) << "on the ledge";
        // Both variants reach the same point, 0.6 short of the gap. Only the tap on the next line
        // differs, so the outcome depends on the jump alone.
        ASSERT_TRUE(Until([&] { return Pos().z > test_course::kGapStart - 0.6f; }, 2.0f));
        if (jump_gap) Tap_Jump();
        // The result is not asserted, because this wait ends on either outcome, death or a landing
        // at least 1 past the gap. The checks below tell which one happened.
        Until([&] { return h.player->Get_Is_Died() || (Pos().z > test_course::kGapEnd + 1.0f && h.player->Get_Is_Ground()); },
              3.0f);
        if (jump_gap) {
            EXPECT_FALSE(h.player->Get_Is_Died());
            EXPECT_NEAR(Pos().y, 0.0f, 0.1f) << "landed beyond the gap";
        } else {
            EXPECT_TRUE(h.player->Get_Is_Died()) << "fell into the gap and hit the death zone";
        }
    }
    // Space pressed for a few frames.
    void Tap_Jump() {
        // The key stays down across three steps, so the press is seen by whole frames before the
        // release arrives.
        Input().key_down(engine::Key::Space);
        Step(3);
        Input().key_up(engine::Key::Space);
    }
};
}  // namespace

TEST_F(Runner_On_Course, AScriptedJumpIsRecordedInTheTraceWithThePositions) {
    Play();
    engine::Trace::set_every(1);
    const double now = engine::Time::time();
    auto& script = engine.add<app::InputScript>();
    // Script times are on the engine clock, so they are offset from now: if now is 2.0, the press
    // comes at 2.2 and the release at 2.4.
    script.load_text("{\"t\":" + std::to_string(now + 0.2) + ",\"jump\":true}\n{\"t\":" + std::to_string(now + 0.4) +
                     ",\"jump\":false}\n");
    const float y0 = Pos().y;
    float apex = y0;
    for (int f = 0; f < 90; ++f) {
        Step();
        apex = std::max(apex, Pos().y);
    }
    // The interval is set through a static call and not on this fixture's objects, so it is set to
    // 10 again before the checks.
    engine::Trace::set_every(10);
    EXPECT_NEAR(apex - y0, 1.95f, 0.05f);
    bool player_jump = false;
    for (auto& l : Events("jump")) player_jump |= l.fields.value("runner", std::string()) == "Player";
    EXPECT_TRUE(player_jump);
    int positions = 0;
    for (auto& l : Events("pos")) positions += l.fields.value("runner", std::string()) == "Player";
    // Ninety steps were run with tracing at every frame; the limit of 89 leaves room for one
    // missing line.
    EXPECT_GE(positions, 89) << "a position every frame";
}

TEST_F(Runner_On_Course, ClimbsTheStepJumpsOntoTheLedgeAndClearsTheGap) { Run_Course(true); }

TEST_F(Runner_On_Course, WalkingIntoTheGapEndsInTheDeathZone) { Run_Course(false); }

TEST_F(Runner_On_Course, StandingOnTheMovingPlatformTheRunnerIsCarriedThroughItsRidingTrigger) {
    Play();
    engine::GameObject* platform = engine.scene().find("Platform_Moving");
    ASSERT_NE(platform, nullptr);
    // Drop the player onto the platform's middle.
    const glm::vec3 top = platform->transform().position() + glm::vec3(0.0f, 0.3f, 0.0f);
    h.player->transform().set_position(top);
    // Riding shows as parenting: the trigger makes the platform the runner's parent, which is why
    // the offset measured below can stay constant while both move.
    ASSERT_TRUE(Until([&] { return h.player->transform().parent() == &platform->transform(); }, 1.0f));
    Step(5);
    EXPECT_FALSE(h.player->Get_Is_Active_CharacterController()) << "riding idle: no mover";
    const glm::vec3 offset = h.player->transform().position() - platform->transform().position();
    const float x0 = h.player->transform().position().x;
    Seconds(0.5f);
    EXPECT_GT(std::abs(h.player->transform().position().x - x0), 0.5f) << "the platform carried it";
    const glm::vec3 offset_later = h.player->transform().position() - platform->transform().position();
    EXPECT_NEAR(glm::length(offset_later - offset), 0.0f, 0.02f) << "without sliding on it";
    EXPECT_FALSE(h.player->Get_Is_Died());
}

TEST_F(Runner_On_Course, AnAIRunnerThatDiesComesBackAtTheLevelsSpawnOffsetSidewaysAndBack) {
    Build(1);
    h.game->On_Start_Play_Game();
    Seconds(0.5f);
    Character_Controller* ai = h.ais[0]->Get_Character_Controller();
    const glm::vec3 spawn = Points()->Get_Pos_Spawn();
    // Each round ends with a living runner, so the next can kill it again. Repeating matters
    // because the sideways offset may differ each time: x is checked as a range of 4 to either
    // side, while y and z have one expected value.
    for (int round = 0; round < 5; ++round) {
        ai->transform().set_position({0.0f, -301.0f, 30.0f});
        ASSERT_TRUE(Until([&] { return ai->Get_Is_Died(); }, 0.2f));
        ASSERT_TRUE(Until([&] { return !ai->Get_Is_Died(); }, 0.6f));
        const glm::vec3 p = ai->transform().position();
        EXPECT_LE(std::abs(p.x - spawn.x), 4.0f + 1e-4f);
        EXPECT_NEAR(p.z, spawn.z - 2.0f, 1e-3f);
        EXPECT_NEAR(p.y, spawn.y, 1e-3f);
    }
}
