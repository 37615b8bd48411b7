// Death, the restarts and what a death reports through the service facades.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runner_World.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/platform/Reachability.h"
#include "game/ads/Time_Break_Manager.h"
#include "game/audio/SoundController.h"
#include "game/foundation/Type_Effect.h"
#include "game/game_flow/Game_Controller.h"
#include "engine/services/MemoryAnalytics.h"

using namespace runner_test;

namespace {

// Kills runners by dropping them below the world or by setting their death state directly, then
// steps time and checks what was hidden, reported and restored. An AI runner comes back by itself
// after half a second, while the player stays dead until a Game_Controller follows up. The
// evidence comes from parsed trace lines, a recording sound component and an in-memory analytics
// service, which have to be in place before the death they witness. The trace sink is set through
// static calls, so its capture closes it on leaving the test.
struct Trace_Capture {
    std::vector<nlohmann::json> lines;
    Trace_Capture() {
        // The sink holds this pointer, so the capture must stay at one address while tracing is
        // open; a copy would not receive the lines.
        engine::Trace::set_sink([this](const std::string& l) { lines.push_back(nlohmann::json::parse(l)); });
    }
    ~Trace_Capture() { engine::Trace::close(); }
    // An empty runner name counts the event for all runners. Lines without a runner field read as
    // an empty name, so they never match a named one and do not throw.
    int count(const std::string& event, const std::string& runner = "") const {
        int n = 0;
        for (auto& l : lines)
            if (l["event"] == event && (runner.empty() || l.value("runner", "") == runner)) ++n;
        return n;
    }
};

// The analytics service of the world's engine, keeping what it is sent.
struct Analytics_Capture {
    engine::MemoryAnalytics& sink;
    // Registers the service in the world's engine and keeps just a reference to it, so the world
    // must outlive the capture.
    explicit Analytics_Capture(World& w) : sink(w.engine.add<engine::MemoryAnalytics>()) {}
    std::vector<std::string> names() const { return sink.events(); }
};

}  // namespace

TEST(RunnerDeath, AnAIRunnerBelowTheWorldDiesOnceAndComesBackHalfASecondLaterNearTheSpawn) {
    World w;
    // A fixed seed makes the random draws, and so the restart position, repeat from run to run.
    engine::Random::seed(7);
    flat_floor(w);
    Trace_Capture trace;
    auto& ai = w.ai({1.0f, 0.0f, 5.0f});
    w.frames(30);
    ai.transform().set_position({1.0f, -301.0f, 5.0f});
    w.frames(1);
    EXPECT_TRUE(ai.Get_Is_Died());
    EXPECT_FALSE(ai.Get_Trans_Model()->game_object().active_self()) << "the model hides";
    // At 0.45 s the half-second restart is still pending; the 0.1 s stepped further down carries
    // the clock past it.
    w.seconds(0.45f);
    EXPECT_TRUE(ai.Get_Is_Died());
    EXPECT_EQ(trace.count("death", "AI"), 1) << "further frames below the world are ignored";

    w.seconds(0.1f);
    ASSERT_FALSE(ai.Get_Is_Died());
    const glm::vec3 p = ai.transform().position();
    // The runner was created at x = 1, z = 5. With up to 4 sideways and 2 back, it must reappear
    // with x between -3 and 5 and z near 3.
    EXPECT_GE(p.x, 1.0f - 4.0f);
    EXPECT_LE(p.x, 1.0f + 4.0f);
    EXPECT_NEAR(p.z, 5.0f - 2.0f, 0.05f);
    EXPECT_TRUE(ai.Get_Trans_Model()->game_object().active_self());
    EXPECT_FALSE(ai.Get_Is_Active_CharacterController()) << "the mover waits 0.125 s after a restart";
    // About 0.05 s has passed since the restart, so 0.15 s more makes roughly 0.2 s, beyond the
    // 0.125 s wait.
    w.seconds(0.15f);
    EXPECT_TRUE(ai.Get_Is_Active_CharacterController());
    w.seconds(1.0f);
    EXPECT_FALSE(ai.Get_Is_Died());
    EXPECT_EQ(trace.count("death", "AI"), 1);
}

TEST(RunnerDeath, ARestartPutsTheRunnerBackUprightAtFullSizeWithItsModel) {
    World w;
    flat_floor(w);
    auto& cc = w.player({2.0f, 0.0f, 3.0f});
    w.frames(5);
    // Everything a restart resets is first moved off its default, so a value left untouched would
    // show up in the checks.
    cc.transform().set_position({6.0f, 0.0f, 9.0f});
    cc.transform().set_local_euler_angles({0.0f, 135.0f, 0.0f});
    cc.transform().set_local_scale(glm::vec3(0.2f));
    cc.Get_Trans_Model()->set_local_position({0.0f, 3.0f, 0.0f});
    cc.Get_Trans_Model()->set_local_scale(glm::vec3(0.0f));
    cc.Set_Is_Died(true);
    // Called directly with no frame stepped afterwards, so no movement or gravity blurs the exact
    // comparisons.
    cc.On_Restart(false);
    EXPECT_FALSE(cc.Get_Is_Died());
    EXPECT_EQ(cc.transform().position(), glm::vec3(2.0f, 0.0f, 3.0f)) << "the player's spawn has no offset";
    EXPECT_EQ(cc.transform().local_euler_angles(), glm::vec3(0.0f));
    EXPECT_EQ(cc.transform().local_scale(), glm::vec3(1.0f));
    EXPECT_EQ(cc.Get_Trans_Model()->local_position(), glm::vec3(0.0f));
    EXPECT_EQ(cc.Get_Trans_Model()->local_scale(), glm::vec3(1.0f));
    EXPECT_TRUE(cc.Get_Trans_Model()->game_object().active_self());
}

TEST(RunnerDeath, ThePlayersDeathHidesPlaysSoundAndVibrationPausesTheBreakAndReportsTheFailure) {
    World w;
    flat_floor(w);
    w.engine.add<engine::Reachability>().set_forced(true);
    Analytics_Capture analytics(w);
    Trace_Capture trace;
    auto& sound = w.scene().create("Sound").add_component<Recording_Sound>();
    auto& breaks = w.scene().create("Time_Break").add_component<Time_Break_Manager>();
    auto& cc = w.player();
    w.frames(5);
    breaks.Init_Time_Break();
    w.frames(5);
    ASSERT_TRUE(breaks.Is_Running());

    // The first call carries the effect. The plain death after it must add no sound, vibration,
    // trace line or analytics event, which the exact counts below confirm.
    cc.Set_Is_Died_By_Obstacle(Type_Effect::Car_Collision);
    cc.Set_Is_Died(true);  // ignored: already dead
    EXPECT_TRUE(cc.Get_Is_Died());
    EXPECT_FALSE(cc.Get_Is_Moving());
    EXPECT_FALSE(cc.Get_Trans_Model()->game_object().active_self());
    EXPECT_EQ(sound.sounds, std::vector<Type_Sound>{Type_Sound::Die});
    EXPECT_EQ(sound.vibrations, 1);
    EXPECT_FALSE(breaks.Is_Running()) << "paused";
    ASSERT_EQ(trace.count("death"), 1);
    for (auto& l : trace.lines) {
        if (l["event"] != "death") continue;
        EXPECT_EQ(l["effect"], static_cast<int>(Type_Effect::Car_Collision)) << "the first death decides";
    }
    const auto names = analytics.names();
    ASSERT_EQ(names.size(), 2u);
    // Without a root object the version prefix is "V_1_".
    EXPECT_EQ(names[0].rfind("V_1_TOTAL_DIE_", 0), 0u) << names[0];
    EXPECT_EQ(names[1].rfind("V_1_DIE_", 0), 0u) << names[1];

    // Without a race controller nobody brings the player back.
    w.seconds(2.0f);
    EXPECT_TRUE(cc.Get_Is_Died());
}

TEST(RunnerDeath, ThePlayerComesBackThroughTheRaceControllersFollowUpAfterOneSecond) {
    World w;
    flat_floor(w);
    Trace_Capture trace;
    auto& cc = w.player({0.0f, 0.0f, 2.0f});
    auto& race = w.scene().create("Game_Controller").add_component<Game_Controller>();
    // The race controller reaches the player through this field, and its follow-up is what brings
    // the runner back in this test.
    race.m_Player = &cc;
    w.frames(30);
    cc.On_Move_Start();
    // Gives the joystick record a known value while the runner lives, so the later check can tell
    // an ignored input from an empty one.
    cc.On_Move({0.0f, 1.0f});
    w.seconds(0.5f);
    cc.Set_Is_Died(true);
    cc.On_Move({1.0f, 0.0f});
    EXPECT_EQ(cc.Get_On_Move(), glm::vec2(0.0f, 1.0f)) << "a dead runner ignores the joystick";

    // The wait is split around the one-second mark: nothing at 0.95 s, the death counted and the
    // runner back at 1.05 s.
    w.seconds(0.95f);
    EXPECT_EQ(race.Get_Count_Player_Die_In_Level(), 0);
    EXPECT_TRUE(cc.Get_Is_Died());
    // 1 s follow-up, then the interstitial's answer (false at once without advertising).
    w.seconds(0.1f);
    EXPECT_EQ(race.Get_Count_Player_Die_In_Level(), 1);
    EXPECT_FALSE(cc.Get_Is_Died());
    EXPECT_NEAR(cc.transform().position().z, 2.0f, 0.05f);
    EXPECT_EQ(trace.count("interstitial_request"), 1);
}

TEST(RunnerDeath, ADelayedRestartReplacesThePendingOneAndARestartCancelsIt) {
    World w;
    flat_floor(w);
    Trace_Capture trace;
    auto& ai = w.ai({0.0f, 0.0f, 0.0f});
    w.frames(5);
    // A baseline, since restarts may already have been traced while the runner was set up.
    const int before = trace.count("restart", "AI");
    ai.On_Restart_By_Player_By_Delay(1.0f);
    w.seconds(0.5f);
    ai.On_Restart_By_Player_By_Delay(1.0f);  // replaces: due 1 s from now
    // Timeline from the first request: it was due at 1.0 s and the second, made at 0.5 s, is due
    // at 1.5 s. The checks fall at 1.2 s, with no restart yet, and at 1.6 s, with exactly one.
    w.seconds(0.7f);
    EXPECT_EQ(trace.count("restart", "AI"), before) << "the first one was replaced";
    w.seconds(0.4f);
    EXPECT_EQ(trace.count("restart", "AI"), before + 1);

    ai.On_Restart_By_Player_By_Delay(0.5f);
    // The immediate restart accounts for the one extra trace line. If the pending one survived, it
    // would fire within the next second and make it before + 3.
    ai.On_Restart(true);
    w.seconds(1.0f);
    EXPECT_EQ(trace.count("restart", "AI"), before + 2) << "the restart cancelled the pending one";
}

TEST(RunnerDeath, OneRunnersFailureStaysWithIt) {
    // A sound controller that fails makes the player's death step throw.
    class Failing_Sound : public SoundController {
    public:
        void Play_Sound(Type_Sound) override { throw std::runtime_error("no sound device"); }
    };
    World w;
    flat_floor(w);
    w.scene().create("Sound").add_component<Failing_Sound>();
    auto& player = w.player({0.0f, 0.0f, 0.0f});
    auto& ai = w.ai({5.0f, 0.0f, 0.0f});
    w.frames(10);
    ai.Set_On_Move({0.0f, 1.0f});
    ai.On_Move_Start();
    player.transform().set_position({0.0f, -301.0f, 0.0f});
    const float z0 = ai.transform().position().z;
    // The sound's exception must be stopped before it leaves the frame loop, or this call would
    // throw and end the test. The player still counts as dead, and the AI covers 4 units in the
    // second.
    w.seconds(1.0f);
    EXPECT_TRUE(player.Get_Is_Died());
    EXPECT_NEAR(ai.transform().position().z - z0, 4.0f, 0.1f) << "the other runner kept running";
}
