/*
 * Drives the runner's animation state machine by hand and checks which state, clip time, fade and
 * step events come out. Tests set the parameters or call play, then advance the clock, since a
 * change of parameter takes effect in the next advance. A speed above zero picks Play and any
 * other picks Idle, while Jump and win hold against the speed, Jump until its clip ends. The last
 * tests attach the animator to a runner model in a running engine and look at the leg angles, a
 * rebuild of the rig and the accessory names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Animator.h"
#include "engine/render/Runner_Model.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

struct AnimatorFixture : ::testing::Test {
    Engine engine;
    // Refers to a component inside the engine's scene, so engine must stay declared above it:
    // members are initialised in the order of declaration.
    Animator& anim = engine.scene().create("Runner").add_component<Animator>();

    void run(float seconds, float dt = 1.0f / 60.0f) {
        // Advances only this animator, in small steps as a game loop would, with no engine frame.
        // The last step may carry it slightly past the asked time.
        for (float t = 0; t < seconds; t += dt) anim.advance(dt);
    }
};

TEST_F(AnimatorFixture, StandsAndRunsOnAnyPositiveSpeed) {
    struct Case {
        float speed;
        const char* state;
    };
    // The driver writes 0 or 10, the movement step the stick's length: both must switch.
    const std::vector<Case> cases = {{10.0f, "Play"}, {0.0f, "Idle"}, {0.5f, "Play"}, {1e-4f, "Play"}, {0.0f, "Idle"},
                                     {-1.0f, "Idle"}};
    EXPECT_EQ(anim.current_state(), "Idle");
    // The state carries over from case to case. Thus 0.5 tests the start from Idle, 1e-4 tests
    // that a tiny speed keeps Play going, and -1 must not leave Idle.
    for (const auto& c : cases) {
        anim.set_float("speed", c.speed);
        anim.advance(1.0f / 60.0f);
        EXPECT_EQ(anim.current_state(), c.state) << "speed " << c.speed;
    }
}

TEST_F(AnimatorFixture, JumpEndsInTheStateTheSpeedAsksFor) {
    for (float speed : {0.0f, 10.0f}) {
        anim.set_float("speed", speed);
        ASSERT_TRUE(anim.play("Jump"));
        anim.advance(0.01f);
        EXPECT_EQ(anim.current_state(), "Jump");
        // One second outlasts the jump clip, after which the speed decides again.
        run(1.0f);
        EXPECT_EQ(anim.current_state(), speed > 0 ? "Play" : "Idle") << "speed " << speed;
    }
}

TEST_F(AnimatorFixture, JumpFlagStartsTheJumpFromIdleAndRun) {
    for (float speed : {0.0f, 10.0f}) {
        anim.set_float("speed", speed);
        // Gives the state time to follow the speed, so the flag meets Idle in the first round and
        // Play in the second.
        anim.advance(0.02f);
        anim.set_bool("is_jumpping", true);
        anim.advance(0.02f);
        EXPECT_EQ(anim.current_state(), "Jump");
        // Cleared while the jump still runs, so that it can end and the next round begins in the
        // state the speed asks for.
        anim.set_bool("is_jumpping", false);
        run(1.0f);
    }
}

TEST_F(AnimatorFixture, WinLoopsWhateverTheSpeed) {
    ASSERT_TRUE(anim.play("win"));
    anim.set_float("speed", 10.0f);
    run(3.0f);
    EXPECT_EQ(anim.current_state(), "win");
    // The normalized time goes on counting past 1, one per loop. A clip held at its end could not
    // pass 2.
    EXPECT_GT(anim.normalized_time(), 2.0f);  // looping, not stuck at its end
}

TEST_F(AnimatorFixture, UnknownStateIsRefusedAndChangesNothing) {
    anim.set_float("speed", 10.0f);
    anim.advance(0.1f);
    const float before = anim.normalized_time();
    EXPECT_FALSE(anim.play("Dance"));
    EXPECT_EQ(anim.current_state(), "Play");
    // The clip time must not move either: a refused name neither restarts the current state nor
    // starts a fade.
    EXPECT_FLOAT_EQ(anim.normalized_time(), before);
}

TEST_F(AnimatorFixture, UnsetParametersReadAsDefaults) {
    EXPECT_EQ(anim.get_float("jump"), 0.0f);
    EXPECT_FALSE(anim.get_bool("is_jumpping"));
    anim.set_float("jump", 10.0f);
    anim.set_bool("is_jumpping", true);
    EXPECT_EQ(anim.get_float("jump"), 10.0f);
    EXPECT_TRUE(anim.get_bool("is_jumpping"));
}

TEST_F(AnimatorFixture, PlayRestartsFromTheStartAndFadesFromThePreviousPose) {
    anim.set_float("speed", 10.0f);
    anim.advance(0.3f);
    anim.advance(0.3f);
    // Play is already the current state, so this shows that asking for it again starts it over
    // instead of being ignored. The fade lasts 0.2 s.
    ASSERT_TRUE(anim.play("Play", 0.0f, 0.2f));
    EXPECT_FLOAT_EQ(anim.normalized_time(), 0.0f);
    EXPECT_EQ(anim.previous_state(), "Play");
    EXPECT_LT(anim.fade_weight(), 1.0f);
    anim.advance(0.25f);
    // The 0.25 s step is longer than the fade, and the weight must stop at 1 instead of running on
    // to 1.25.
    EXPECT_FLOAT_EQ(anim.fade_weight(), 1.0f);
}

TEST_F(AnimatorFixture, RunCycleFollowsSpeedAndStepsTwicePerCycle) {
    std::vector<std::string> events;
    // The event name arrives as a view, so it is copied into a string to outlast the call.
    anim.set_event_handler([&](std::string_view e) { events.emplace_back(e); });
    anim.set_float("speed", 10.0f);
    anim.advance(1.0f / 60.0f);  // enters Play
    ASSERT_EQ(anim.current_state(), "Play");
    const float cycle = anim.controller().find("Play")->length;
    // One and a quarter cycles hold two steps in all. Steps of a hundredth of a cycle keep the
    // stopping point well clear of the next event.
    run(cycle * 1.25f, cycle / 100.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"step", "step"}));

    // Half a push runs the cycle slower than a full one.
    const float full = anim.normalized_time();
    // Starts again at zero and without a fade, so both runs cover the same stretch of time and
    // differ only in speed.
    anim.play("Play", 0.0f, 0.0f);
    anim.set_float("speed", 0.5f);
    run(cycle * 1.25f, cycle / 100.0f);
    // The five percent margin keeps rounding from passing as a slower cycle, and the next check
    // rules out one that stands still.
    EXPECT_LT(anim.normalized_time(), full * 0.95f);
    EXPECT_GT(anim.normalized_time(), 0.0f);
}

TEST_F(AnimatorFixture, NullControllerFallsBackToTheRunner) {
    // A null controller is allowed and selects the built-in runner states, starting in Idle.
    anim.set_controller(nullptr);
    EXPECT_TRUE(anim.has_state("Idle"));
    EXPECT_TRUE(anim.has_state("win"));
    EXPECT_EQ(anim.current_state(), "Idle");
}

TEST(RunnerModel, BuildsItsPartsAndRunsWithItsAnimator) {
    Engine engine;
    GameObject& go = engine.scene().create("Skin");
    auto& anim = go.add_component<Animator>();
    auto& model = go.add_component<Runner_Model>();
    ASSERT_NE(model.head_anchor(), nullptr);
    EXPECT_GT(model.head_anchor()->position().y, 2.0f);  // above the head
    Transform* leg_l = go.transform().find("Rig/Hips/Leg_L");
    Transform* leg_r = go.transform().find("Rig/Hips/Leg_R");
    ASSERT_TRUE(leg_l && leg_r);

    anim.set_float("speed", 10.0f);
    // A quarter cycle in: one leg forward, the other back.
    engine.run_frames(1);
    const float cycle = anim.controller().find("Play")->length;
    engine.run_seconds(cycle * 0.25f);
    const float l = leg_l->local_euler_angles().x, r = leg_r->local_euler_angles().x;
    // The angles are taken to lie between 0 and 360, so a leg swung back reads as 330, for
    // example. Mapping that to -30 lets the sign tell the direction.
    const float lx = l > 180 ? l - 360 : l, rx = r > 180 ? r - 360 : r;
    EXPECT_GT(std::abs(lx), 20.0f);
    // The product is negative only if the legs swing to opposite sides.
    EXPECT_LT(lx * rx, 0.0f);

    // Rebuilding (new looks) leaves one rig.
    model.body_color = {0, 1, 0, 1};
    model.build();
    // Runs a frame before the count, so an old rig that is removed with a frame's delay is gone by
    // then.
    engine.run_frames(1);
    int rigs = 0;
    for (Transform* c : go.transform().children()) rigs += c->game_object().name() == "Rig";
    EXPECT_EQ(rigs, 1);
}

TEST(RunnerModel, AccessoryNamesReadBack) {
    // Visor is taken as the last accessory. One added after it would not be covered until this
    // bound is moved.
    for (int i = 0; i <= static_cast<int>(Runner_Model::Accessory::Visor); ++i) {
        const auto a = static_cast<Runner_Model::Accessory>(i);
        EXPECT_EQ(Runner_Model::accessory_from_name(Runner_Model::accessory_name(a)), a);
    }
    EXPECT_FALSE(Runner_Model::accessory_from_name("Hat").has_value());
}

}  // namespace
