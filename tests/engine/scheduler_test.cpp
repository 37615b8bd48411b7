/*
 * Exercises everything that runs over time: easing curves, tweens, delayed and repeating calls,
 * and coroutine routines. Each test starts work on a fresh engine, advances it by frames of 1/60
 * s, and compares what the callbacks recorded with the expected moment. Game-clock waits follow
 * the time scale and unscaled ones ignore it, so setting the scale to 0 separates the two. Work
 * tied to an object has to end with that object.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {
constexpr float kDt = 1.0f / 60.0f;
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease ease : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutBack}) {
        EXPECT_FLOAT_EQ(evaluate_ease(ease, 0.0f), 0.0f);
        EXPECT_NEAR(evaluate_ease(ease, 1.0f), 1.0f, 1e-6f);
    }
    // In-quad is t * t, so 0.5 gives 0.25; out-quad is its mirror, 1 - 0.5 * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(evaluate_ease(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(evaluate_ease(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_GT(evaluate_ease(Ease::OutBack, 0.8f), 1.0f) << "out-back overshoots";
}

TEST(Tweens, DefaultEaseIsOutQuadAndCallbacksRun) {
    Engine e;
    float v = 0;
    int updates = 0;
    bool done = false;
    tweens::value(0, 10, 1.0f, [&](float x) { v = x; }).on_update([&] { ++updates; }).on_complete([&] { done = true; });
    e.run_frames(30);
    // Halfway through, out-quad gives 0.75 of 10. One frame more would add about 0.16, so the
    // tolerance also catches a tween that is a frame off.
    EXPECT_NEAR(v, 7.5f, 0.05f);
    e.run_frames(30);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(v, 10.0f);
    EXPECT_EQ(updates, 60);
}

TEST(Tweens, IncrementalLoopNeverJumps) {
    Engine e;
    auto& go = e.scene().create("arm");
    tweens::rotate_local(go.transform(), {0, 90, 0}, 1.0f).set_ease(Ease::Linear).set_loops(-1, LoopType::Incremental);
    float last = 0;
    for (int i = 0; i < 60 * 4; ++i) {
        e.step(kDt);
        const float y = go.transform().local_euler_angles().y;
        // Each frame adds 90 / 60 = 1.5 degrees. A loop that restarted from its first angle would
        // show up as a jump of about -90 at the seam.
        EXPECT_NEAR(y - last, 90.0f * kDt, 1e-2f) << "frame " << i;
        last = y;
    }
    // Four loops of 90 add up to 360, read back as written and not wrapped to 0.
    EXPECT_NEAR(last, 360.0f, 0.05f);
}

TEST(Tweens, KillStopsWhereItIsWithoutCompleting) {
    Engine e;
    auto& go = e.scene().create("card");
    bool done = false;
    Tween t = tweens::scale(go.transform(), 3.0f, 1.0f).on_complete([&] { done = true; });
    e.run_frames(31);
    const float at = go.transform().local_scale().x;
    t.kill();
    e.run_frames(60);
    EXPECT_FALSE(done);
    EXPECT_FALSE(t.is_active());
    EXPECT_FLOAT_EQ(go.transform().local_scale().x, at);
    // Shows that the tween had really moved before the kill; otherwise the equality above would
    // prove nothing.
    EXPECT_GT(at, 1.0f);
}

TEST(Tweens, OwnerDestructionCancels) {
    Engine e;
    auto& go = e.scene().create("ball");
    bool done = false;
    Tween t = tweens::move(go.transform(), {0, 0, 20}, 1.0f).on_complete([&] { done = true; });
    e.run_frames(10);
    e.scene().destroy(&go);
    // Twice the tween's length, so it would have completed had it not been dropped with its
    // target.
    e.run_frames(120);
    EXPECT_FALSE(done);
    EXPECT_FALSE(t.is_active());
}

TEST(Clocks, TimeScaleZeroFreezesOnlyTheGameClock) {
    Engine e;
    int game = 0, unscaled = 0;
    tweens::delayed_call(0.5f, [&] { ++game; });
    // The last argument puts this call on the unscaled clock, so it fires during the two seconds
    // in which the game clock stands still.
    tweens::delayed_call(0.5f, [&] { ++unscaled; }, true);
    Time::set_time_scale(0.0f);
    e.run_frames(120);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(unscaled, 1);
    EXPECT_FLOAT_EQ(Time::delta_time(), 0.0f);
    Time::set_time_scale(1.0f);
    // Half a second is 30 frames; one more allows for the frame in which the call fires.
    e.run_frames(31);
    EXPECT_EQ(game, 1);
}

TEST(Clocks, DelayedCallFiresAfterItsDelay) {
    Engine e;
    double fired_at = -1;
    const double created = Time::time();
    tweens::delayed_call(1.0f, [&] { fired_at = Time::time(); });
    e.run_frames(120);
    EXPECT_NEAR(fired_at - created, 1.0, kDt + 1e-4);
}

TEST(RepeatingCalls, FirstDelayPeriodAndCancelByName) {
    Engine e;
    auto& owner = e.scene().create("owner");
    std::vector<double> times;
    e.scheduler().invoke_repeating(owner, "Tick", 0.5f, 1.0f, [&] { times.push_back(Time::time()); });
    EXPECT_TRUE(e.scheduler().is_invoking(owner, "Tick"));
    e.run_seconds(2.75f);
    // Fatal on purpose, because the lines below index three entries. Calls are due at 0.5, 1.5 and
    // 2.5 s, and the next would come at 3.5.
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0], 0.5, 0.02);
    EXPECT_NEAR(times[1], 1.5, 0.02);
    EXPECT_NEAR(times[2], 2.5, 0.02);
    e.scheduler().cancel_invoke(owner, "Tick");
    EXPECT_FALSE(e.scheduler().is_invoking(owner, "Tick"));
    // Runs on to 4.75 s, past the calls due at 3.5 and 4.5, so an unchanged count shows the cancel
    // worked.
    e.run_seconds(2.0f);
    EXPECT_EQ(times.size(), 3u);
}

namespace {
// Leaves one mark after each kind of wait. The log is held by reference across suspensions, so it
// must outlive the routine.
Routine steps(std::vector<std::string>& log) {
    log.push_back("begin");
    co_await next_frame();
    log.push_back("frame");
    co_await seconds(1.0f);
    log.push_back("game");
    co_await unscaled_seconds(1.0f);
    log.push_back("unscaled");
}
}  // namespace

TEST(Routines, WaitOnGameAndUnscaledClocks) {
    Engine e;
    auto& owner = e.scene().create("owner");
    std::vector<std::string> log;
    e.scheduler().start_routine(&owner, steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    e.step(kDt);
    e.step(kDt);
    EXPECT_EQ(log.back(), "frame");
    Time::set_time_scale(0.0f);
    e.run_seconds(3.0f);
    EXPECT_EQ(log.back(), "frame") << "a time scale of 0 freezes the game-clock wait";
    Time::set_time_scale(1.0f);
    e.run_seconds(1.05f);
    EXPECT_EQ(log.back(), "game");
    Time::set_time_scale(0.0f);
    // The game clock is stopped here, so only the unscaled wait can bring the routine to its last
    // mark.
    e.run_seconds(1.05f);
    EXPECT_EQ(log.back(), "unscaled");
    EXPECT_EQ(e.scheduler().active_routines(), 0u);
}

TEST(Routines, AOneSecondWaitTakesSixtyFramesLikeADelayedCall) {
    Engine e;
    auto& owner = e.scene().create("owner");
    int resumed_frame = -1, called_frame = -1, frame = 0;
    // The coroutine reaches its captures through this lambda object, so the lambda is kept in a
    // named local; a temporary would be gone before the routine resumes.
    auto wait = [&]() -> Routine {
        co_await seconds(1.0f);
        resumed_frame = frame;
    };
    e.scheduler().start_routine(&owner, wait());
    tweens::delayed_call(1.0f, [&] { called_frame = frame; });
    // The loop variable is the one both callbacks capture, so each records the frame it ran in.
    // Sixty rounded additions of 1/60 may land just below 1, and a bare comparison would then slip
    // to frame 61.
    for (frame = 1; frame <= 70; ++frame) e.step(kDt);
    EXPECT_EQ(resumed_frame, 60) << "sixty frames of 1/60 s are one second, not a hair under it";
    EXPECT_EQ(resumed_frame, called_frame);
}

TEST(Routines, CancelledWhenOwnerIsDestroyed) {
    Engine e;
    auto& owner = e.scene().create("owner");
    std::vector<std::string> log;
    e.scheduler().start_routine(&owner, steps(log));
    e.step(kDt);
    e.scene().destroy(&owner);
    e.run_seconds(3.0f);
    // Three seconds outlast the one-second wait, so a surviving routine would have added "game".
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "frame"}));
    EXPECT_EQ(e.scheduler().active_routines(), 0u);
}
