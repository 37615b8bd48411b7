// Set-up, start of play, return home, level skips and the AI runners' comeback after the player's
// restart.
#include <set>

#include "game/ads/Time_Break_Manager.h"
#include "game/game_flow/Camera_Controller.h"
#include "support/Race_Fixture.h"

namespace race_test {
namespace {

TEST_F(Race, SetUpWaitsBehindTheHomeScreen) {
    Build();
    Seconds(0.3f);
    EXPECT_NEAR(glm::distance(h.player->transform().position(), test_course::kStart), 0.0f, 0.2f);
    for (AI_Controller* ai : h.ais) EXPECT_FALSE(ai->game_object().active_self());
    EXPECT_FALSE(h.game->m_Obj_Joystick->active_self());
    EXPECT_TRUE(h.canvas->Is_Open_UI_Home());
    // back() on an empty list is undefined, so the test stops here if no event was written.
    ASSERT_FALSE(Events("time_break").empty());
    // The empty default turns an event without this field into a plain failed comparison.
    EXPECT_EQ(Events("time_break").back().fields.value("op", ""), "pause");

    h.game->On_Start_Play_Game();
    Seconds(0.3f);
    EXPECT_EQ(Events("time_break").back().fields.value("op", ""), "init");
    EXPECT_TRUE(Time_Break_Manager::Instance->Is_Running());
    EXPECT_TRUE(h.game->m_Obj_Joystick->active_self());
    for (AI_Controller* ai : h.ais) {
        EXPECT_TRUE(ai->game_object().active_self());
        // The AI runners start 2 units behind the player's start along z.
        EXPECT_NEAR(ai->transform().position().z, test_course::kStart.z - 2.0f, 0.3f);
    }
}

TEST_F(Race, GoHomeHidesTheAIsAndTheIdlePictureButKeepsTheJoystick) {
    Build();
    h.game->On_Start_Play_Game();
    // The screens are switched by hand, so that Go_Home finds the gameplay screen open and has to
    // close it.
    h.canvas->Close_UI_Home();
    h.canvas->Open_UI_Gameplay();
    Seconds(0.5f);
    h.game->Go_Home();
    EXPECT_TRUE(h.canvas->Is_Open_UI_Home());
    EXPECT_FALSE(h.canvas->Is_Open_UI_Gameplay());
    for (AI_Controller* ai : h.ais) EXPECT_FALSE(ai->game_object().active_self());
    EXPECT_TRUE(h.game->m_Obj_Joystick->active_self());
    // The picture is still shown when Go_Home returns and goes away in the frames after it, so it
    // is checked on both sides of the wait.
    EXPECT_TRUE(h.game->m_Fake_UI_Joystick->active_self());
    Seconds(0.2f);
    EXPECT_FALSE(h.game->m_Fake_UI_Joystick->active_self());
}

TEST_F(Race, EveryRestartDrawsASkinOffsetFromZeroToNine) {
    Build();
    std::set<int> seen;
    // With ten equally likely values, 200 draws miss a given one with a chance of 0.9^200, below
    // one in a billion, so the check on all ten hardly ever fails by bad luck.
    for (int i = 0; i < 200; ++i) {
        h.game->On_Restart();
        ASSERT_GE(h.game->m_Delta_Skin, 0);
        ASSERT_LE(h.game->m_Delta_Skin, 9);
        seen.insert(h.game->m_Delta_Skin);
    }
    // Every value was checked to lie in 0 to 9, so ten different ones mean that each occurred.
    EXPECT_EQ(seen.size(), 10u);
}

TEST_F(Race, TwoSkipsWithinTwoSecondsAdvanceOneLevel) {
    Build();
    ASSERT_EQ(Level(), -1);
    h.game->Skip_Level();
    // The second call comes 1 s after the first, inside the 2 s lock, and is ignored.
    Seconds(1.0f);
    h.game->Skip_Level();
    EXPECT_EQ(Level(), 0);
    // Now 2.1 s have passed since the first skip but only 1.1 s since the refused one. The third
    // call works only if a refused call does not extend the lock.
    Seconds(1.1f);
    h.game->Skip_Level();
    EXPECT_EQ(Level(), 1);
    // The skip re-arms the checkpoints after the new level.
    Check_Point_Manager* points = Points();
    ASSERT_NE(points, nullptr);
    // At level 1 the checkpoints 0 and 1 are behind the player and inactive, and those from 2 on
    // are armed.
    for (int i = 0; i < course.checkpoints; ++i)
        EXPECT_EQ(points->m_All_Check_Point_Controller[static_cast<std::size_t>(i)]->Get_Is_Active_Check_Point(), i > 1);
}

TEST_F(Race, SkipButtonWatchedSkipsAndRespawnsAtTheNewLevel) {
    Build();
    h.game->On_Start_Play_Game();
    Seconds(0.5f);
    h.canvas->Get_UI_Gameplay()->_Btn_Skip_Level_OnClick();
    EXPECT_EQ(Level(), 0);
    Seconds(0.5f);
    EXPECT_NEAR(h.player->transform().position().z, test_course::spawn_of(course, 0).z, 0.3f);

    ads.reward_result = false;
    // Together with the 0.5 s above this outlasts the 2 s lock, so the unwatched video alone
    // explains why the level stays at 0.
    Seconds(2.0f);
    h.canvas->Get_UI_Gameplay()->_Btn_Skip_Level_OnClick();
    Seconds(0.5f);
    EXPECT_EQ(Level(), 0) << "a video closed early changes nothing";
}

TEST_F(Race, PreviousLevelGoesTwoBackAndLocksTheSkip) {
    Build();
    for (int i = 0; i < 2; ++i) {
        h.game->Skip_Level();
        // Waits out the lock, so that both skips count and the level goes from -1 to 0 to 1. It
        // also ensures that no lock from the loop is left when Previous_Level is called.
        Seconds(2.1f);
    }
    ASSERT_EQ(Level(), 1);
    h.game->Previous_Level();
    EXPECT_EQ(Level(), -1);
    h.game->Skip_Level();
    EXPECT_EQ(Level(), -1) << "the step back locks the skip for 2 s";
}

// After a death the player's restart completes 0.125 s later; then one or two AI runners, drawn
// at random, come back 1.5 s and 3 s after that, and the others keep their places.
TEST_F(Race, OneOrTwoAIsComeBackAfterThePlayersRestart) {
    std::set<std::size_t> counts;
    for (std::uint64_t seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE(seed);
        trace.clear();
        engine::Random::seed(seed);
        // The scene is built for the first seed only. Later seeds go on in the same race with a
        // newly seeded generator.
        if (!h.game) {
            Build(4);
            h.game->On_Start_Play_Game();
            Seconds(0.5f);
        }
        h.game->Reset_Count_Player_Die_In_Level();  // keep clear of the fourth-death dialog
        // Marks the end of the trace before the death, so restart events from the set-up and the
        // start of play are not counted.
        const std::size_t first = trace.size();
        Die_And_Wait();
        Seconds(3.5f);
        // A negative value means that the player's restart has not been seen yet.
        double back = -1.0;
        std::size_t comebacks = 0;
        for (std::size_t i = first; i < trace.size(); ++i) {
            const Trace_Line& l = trace[i];
            if (l.event != "restart") continue;
            // An event without the field counts as the player's.
            if (l.fields.value("player", true)) {
                ASSERT_LT(back, 0.0) << "one restart of the player";
                // The event is written when the restart begins, 0.125 s before it completes. An
                // event at 2.0 s gives 2.125 s, so the AI comebacks are due at 3.625 s and 5.125
                // s.
                back = l.t + 0.125;
                continue;
            }
            ++comebacks;
            // The count was raised just before, so the first comeback is compared with 1.5 s and
            // the second with 3 s. One that came before the player's restart would fail here too,
            // as back is still -1.
            EXPECT_NEAR(l.t - back, 1.5 * static_cast<double>(comebacks), 0.05);
        }
        EXPECT_GE(comebacks, 1u);
        EXPECT_LE(comebacks, 2u);
        counts.insert(comebacks);
    }
    EXPECT_EQ(counts, (std::set<std::size_t>{1u, 2u})) << "both one and two comebacks occur";
}

TEST_F(Race, ComebacksWithOneAIAndWithNone) {
    struct Case {
        int ais;
        std::size_t comebacks;
    };
    // One AI runner caps the random draw of one or two at a single comeback, and with none the
    // restart must still work.
    for (const Case c : {Case{1, 1u}, Case{0, 0u}}) {
        SCOPED_TRACE(c.ais);
        engine::Engine fresh;  // each case its own scene
        Capture_Trace();
        trace.clear();
        app::GameScene::Config config;
        config.worlds.push_back(test_course::make(course));
        config.max_levels.push_back(course.checkpoints);
        config.ai_count = c.ais;
        app::add_foundation_objects(fresh.scene(), options);
        auto handles = app::GameScene::Build(fresh, config);
        fresh.run_frames(1, kFrame);
        handles.game->On_Start_Play_Game();
        fresh.run_seconds(0.5f, kFrame);
        // Drops the events of the set-up, so that only restarts after the death are left to count.
        trace.clear();
        handles.player->Set_Is_Died(true);
        fresh.run_seconds(5.0f, kFrame);
        std::size_t comebacks = 0;
        double player_back = -1.0;
        for (const auto& l : Events("restart")) {
            if (l.fields.value("player", true))
                player_back = l.t + 0.125;
            else {
                ++comebacks;
                EXPECT_NEAR(l.t - player_back, 1.5, 0.05);
            }
        }
        EXPECT_EQ(comebacks, c.comebacks);
    }
}

TEST_F(Race, CameraHeightTweensOverHalfASecondAndKeepsXZ) {
    Build();
    Camera_Controller& cam = *h.camera;
    cam.Set_Follow_Offset({0.0f, 5.0f, -10.0f});
    cam.Do_Move_Cam({3.0f, 9.0f, -20.0f});
    Seconds(0.25f);
    // Half way through the 0.5 s the height is half way from 5 to 9, which is 7.
    EXPECT_NEAR(cam.Get_Follow_Offset().y, 7.0f, 0.1f);
    Seconds(0.3f);
    // At 0.55 s the tween is over and must have landed exactly on 9. The target's x of 3 and z of
    // -20 are ignored.
    EXPECT_EQ(cam.Get_Follow_Offset(), glm::vec3(0.0f, 9.0f, -10.0f));
}

TEST_F(Race, OnlyThePlayerMovesTheCameraInAZone) {
    Build();
    h.game->On_Start_Play_Game();
    Seconds(0.3f);
    AI_Controller* ai = h.ais.front();
    // Puts the AI runner at the very spot where the player is put later, so the two cases differ
    // only in who stands there.
    ai->transform().set_position({0.0f, test_course::kLedgeTop + 0.05f, 11.5f});
    // Longer than the half-second height tween, so a move that had begun would be finished by the
    // check.
    Seconds(0.8f);
    // Compared exactly, as not even the start of a tween is allowed here.
    EXPECT_EQ(h.camera->Get_Follow_Offset().y, 5.0f) << "an AI runner in the zone";
    h.player->transform().set_position({0.0f, test_course::kLedgeTop + 0.05f, 11.5f});
    Seconds(0.8f);
    EXPECT_NEAR(h.camera->Get_Follow_Offset().y, test_course::kCamZoneHeight, 1e-3f);
    // Leaving the zone must bring the height back to 5.
    h.player->transform().set_position({0.0f, 0.05f, 20.0f});
    Seconds(0.8f);
    EXPECT_NEAR(h.camera->Get_Follow_Offset().y, 5.0f, 1e-3f);
}

}  // namespace
}  // namespace race_test
