// Advertising inside the real race: a death's interstitial, one that never comes, the time
// break's "Yes", and the pause opened just before a death's interstitial.
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalAdScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdManager.h"
#include "game/ads/Time_Break_Manager.h"
#include "game/ui/UI_Loading_Inter.h"
#include "game/ui/UI_Time_Break.h"
#include "support/Race_Fixture.h"

namespace race_test {
namespace {

// Tests drive the race through h and run one of two ad paths: the fixture's own ads scheduler,
// which can hold an answer back or count requests, or the game's scheduler over LocalAdNetwork.
// The recorded events then show when an interstitial was asked for, shown and answered.
class Race_Ads : public Race {
protected:
    // The game's own scheduler over the placeholder network, past the start gate.
    void Build_With_Network(float fill) {
        // The network and the saved level are in place before Build, so the race starts with both.
        // A latency of 0.2 s means a load is answered after 0.1 to 0.3 s, and a fill of 1 or 0
        // decides in advance whether an ad comes.
        engine::LocalAdNetwork::Settings s;
        s.latency = 0.2f;
        s.fill = fill;
        engine.add<engine::LocalAdNetwork>(s);
        DataSaved::Set_Current_Level(Type_Map::Map_1, 2);
        Build();
        Ads_Controller::Set_Scheduler(nullptr);
        h.ads->instertitial_Android = "race-interstitial";
        engine::ui::UiSystem::click("Btn_Play");
        Step();
    }
    bool Shown(const std::string& name) const {
        auto* b = engine::ui::UiSystem::find_button(name);
        return b && b->game_object().active_in_hierarchy();
    }
    // The player dies and opens the pause within the following second, before the death's
    // interstitial is asked for.
    void Die_And_Pause() {
        h.player->Set_Is_Died(true);
        Seconds(0.5f);
        engine::ui::UiSystem::click("Btn_Pause");
        Step();
        ASSERT_TRUE(h.canvas->Get_UI_Pause()->Is_Open());
        // Checks the premise of the tests that use this helper: the pause has to be open before
        // the request goes out, or they would exercise a different order.
        ASSERT_TRUE(Events("death_interstitial").empty());
    }
    // The time-break dialog opens (20-s cycle); the player dies under it, announcing or at its
    // choice, as the `death`-th death of the level (a hazard, or the keys held under the dialog).
    void Die_Under_The_Time_Break(bool at_choice, int death) {
        DataSaved::Set_Time_Break(20);
        Build();
        h.game->On_Start_Play_Game();
        UI_Time_Break* dialog = h.overlays->Get_UI_Time_Break();
        ASSERT_TRUE(Until([&] { return dialog->Is_Open(); }, 21.0f));
        // The announcement lasts about 3 s, so 1 s lands inside it and 3.2 s lands just after the
        // choice has appeared. The next assertion confirms which of the two was hit.
        Seconds(at_choice ? 3.2f : 1.0f);
        ASSERT_EQ(dialog->m_UI_Ready->active_self(), at_choice);
        // The dialog's opening reset the level's deaths.
        for (int i = 1; i < death; ++i) h.game->Increase_Count_Player_Die_In_Level();
        h.player->Set_Is_Died(true);
        Seconds(1.5f);
        EXPECT_FALSE(dialog->Is_Open()) << "no dialog stands over the death";
        // Every fourth death brings up the skip offer, and the runner doesn't return until it is
        // answered, so it is declined here.
        if (death % 4 == 0) {
            ASSERT_TRUE(Dialog()->Is_Open());
            ASSERT_TRUE(Shown("Btn_No"));
            engine::ui::UiSystem::click("Btn_No");
        }
        ASSERT_TRUE(Until([&] { return !h.player->Get_Is_Died(); }, 5.0f));
        EXPECT_FALSE(dialog->Is_Open());
        // The wait of 21 s covers one full 20 s cycle with a second to spare.
        ASSERT_TRUE(Until([&] { return dialog->Is_Open(); }, 21.0f)) << "the next cycle offers the break again";
        EXPECT_TRUE(Until([&] { return Shown("Btn_Time_Break_No"); }, 3.5f)) << "with its choice";
    }
    // The race behind the open pause panel stands still for a second; Resume lets it run.
    void Expect_The_Pause_Still_Holds_The_Race() {
        // Exact equality is meant: with a time scale of 0 the scaled clock doesn't move at all,
        // even though frames keep running. After Resume, half a second of frames has to move it by
        // more than 0.4 s, which leaves room for rounding.
        ASSERT_TRUE(h.canvas->Get_UI_Pause()->Is_Open());
        const double t = engine::Time::time();
        Seconds(1.0f);
        EXPECT_EQ(engine::Time::time(), t) << "the race runs behind \"Paused\"";
        EXPECT_EQ(engine::Time::time_scale(), 0.0f);
        engine::ui::UiSystem::click("Btn_Resume");
        Step();
        EXPECT_EQ(engine::Time::time_scale(), 1.0f) << "Resume gives the clock back";
        Seconds(0.5f);
        EXPECT_GT(engine::Time::time(), t + 0.4);
    }
};

// The runner must still be dead after 30 s and back within another 15 s, so the time-out has to
// fall between the two checks. The final comparison measures from the request event and not from
// the death, which leaves out the delay before the ad is asked for.
TEST_F(Race_Ads, ADeathWhoseInterstitialNeverComesStillEndsInARespawn) {
    Build();
    h.game->On_Start_Play_Game();
    ads.hold_inter = true;  // the scheduler takes the request and never answers
    h.player->Set_Is_Died(true);
    Seconds(30.0f);
    EXPECT_TRUE(h.player->Get_Is_Died()) << "a long wait is still a wait";
    ASSERT_TRUE(Until([&] { return !h.player->Get_Is_Died(); }, 15.0f));
    const auto answers = Events("interstitial_answer");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].fields.value("timed_out", false), true);
    EXPECT_NEAR(answers[0].t - Events("death_interstitial")[0].t, Ads_Controller::kInterTimeout, 0.6);
}

TEST_F(Race_Ads, GoingHomeBeforeTheTimeOutLeavesTheLateAnswerWithNothingToDo) {
    Build();
    h.game->On_Start_Play_Game();
    ads.hold_inter = true;
    h.player->Set_Is_Died(true);
    // Two seconds let the death's request go out first, so that an unanswered interstitial is
    // still pending when the player goes home.
    Seconds(2.0f);
    h.game->Go_Home();
    // Both counts are taken after Go_Home, so whatever it restarts or records itself is left out
    // and only effects of the late answer can change them.
    const std::size_t restarts = Restarts("Player").size();
    const std::size_t inits = Events("time_break").size();
    Seconds(45.0f);
    ASSERT_EQ(Events("interstitial_answer").size(), 1u) << "the time-out answered";
    EXPECT_EQ(Restarts("Player").size(), restarts) << "no second restart at home";
    for (std::size_t i = inits; i < Events("time_break").size(); ++i)
        EXPECT_NE(Events("time_break")[i].fields.value("op", ""), "init") << "no time break starts at home";
}

TEST_F(Race_Ads, ADeathPastTheStartLevelShowsAPlaceholderInterstitialAndTheRunnerReturnsAfterIt) {
    engine::LocalAdNetwork::Settings s;
    s.latency = 0.2f;
    engine.add<engine::LocalAdNetwork>(s);
    DataSaved::Set_Current_Level(Type_Map::Map_1, 2);
    Build();
    Ads_Controller::Set_Scheduler(nullptr);  // the game's own scheduler
    h.ads->instertitial_Android = "race-interstitial";
    h.game->On_Start_Play_Game();
    h.player->Set_Is_Died(true);
    ASSERT_TRUE(Until([&] { return !Events("interstitial_show").empty(); }, 5.0f));
    EXPECT_TRUE(h.player->Get_Is_Died());
    // The close button appears after the ad's 5 s countdown, and 8 s cover that with a margin.
    ASSERT_TRUE(Until([&] {
        auto* b = engine::ui::UiSystem::find_button(engine::LocalAdScreen::kCloseButton);
        return b && b->game_object().active_in_hierarchy();
    }, 8.0f));
    EXPECT_TRUE(h.player->Get_Is_Died()) << "under the ad";
    engine::ui::UiSystem::click(engine::LocalAdScreen::kCloseButton);
    ASSERT_TRUE(Until([&] { return !h.player->Get_Is_Died(); }, 2.0f));
    // The default of false makes an answer without the field fail the check.
    EXPECT_EQ(Events("interstitial_answer").back().fields.value("ok", false), true);
}

TEST_F(Race_Ads, TheTimeBreaksYesWithAPaidVideoSkipsTheLevel) {
    DataSaved::Set_Time_Break(5);
    Build();
    h.game->On_Start_Play_Game();
    UI_Time_Break* dialog = h.overlays->Get_UI_Time_Break();
    ASSERT_TRUE(Until([&] { return dialog->Is_Open(); }, 6.0f));
    // Raises the death count to one, so that the zero expected after the skip proves a reset.
    h.game->Increase_Count_Player_Die_In_Level();
    Seconds(0.1f);
    ASSERT_TRUE(Until([&] { return dialog->m_UI_Ready->active_self(); }, 4.0f));
    ASSERT_EQ(Level(), -1);
    engine::ui::UiSystem::click("Btn_Time_Break_Yes");
    // No frame runs between the click and these checks, so the reward, the new level, the closed
    // dialog and the first restart all have to happen within the click itself.
    EXPECT_EQ(ads.reward_requests, 1);
    EXPECT_EQ(Level(), 0);
    EXPECT_FALSE(dialog->Is_Open());
    EXPECT_EQ(h.game->Get_Count_Player_Die_In_Level(), 0);
    ASSERT_EQ(Restarts("Player").size(), 1u);
    // The 0.4 s pass the 0.25 s delay, after which the second restart is due.
    Seconds(0.4f);
    EXPECT_EQ(Restarts("Player").size(), 2u) << "the player comes back at the new level 0.25 s later";
}

// A first death brings no skip offer, so only the dialog's own closing and its return in the next
// cycle are at stake.
TEST_F(Race_Ads, ADeathDuringTheTimeBreaksAnnouncementPutsTheDialogAwayUntilTheNextCycle) {
    Die_Under_The_Time_Break(false, 1);
}

// The hardest overlap: the break's choice is already on screen when the fourth death wants to open
// the skip offer, and its "No" button still has to be reachable.
TEST_F(Race_Ads, AFourthDeathAtTheTimeBreaksChoiceLeavesTheSkipOfferReachable) {
    Die_Under_The_Time_Break(true, 4);
}

TEST_F(Race_Ads, ThePauseKeyUnderTheTimeBreakDialogLeavesItsAnnouncementRunning) {
    DataSaved::Set_Time_Break(5);
    Build();
    engine::ui::UiSystem::click("Btn_Play");
    UI_Time_Break* dialog = h.overlays->Get_UI_Time_Break();
    ASSERT_TRUE(Until([&] { return dialog->Is_Open(); }, 6.0f));
    Seconds(1.0f);
    engine::InputSystem* input = engine::InputSystem::current();
    // Press and release are given separate frames, so the press is seen by a full step before the
    // key goes up.
    input->key_down(engine::Key::Escape);
    Step();
    input->key_up(engine::Key::Escape);
    Step();
    EXPECT_FALSE(h.canvas->Get_UI_Pause()->Is_Open()) << "no pause beneath the dialog, out of reach";
    // A little over 1 s of the announcement has gone, so 2.5 s more reach the choice only if
    // Escape neither stopped nor restarted it.
    EXPECT_TRUE(Until([&] { return Shown("Btn_Time_Break_No"); }, 2.5f)) << "the announcement ran on to the choice";
}

TEST_F(Race_Ads, AnInterstitialShownAndClosedUnderThePauseLeavesTheRaceStanding) {
    Build_With_Network(1.0f);
    Die_And_Pause();
    // Ten seconds cover the rest of the wait after the death, the load and the 5 s countdown, all
    // of it while the pause holds the time scale at 0.
    ASSERT_TRUE(Until([&] { return Shown(engine::LocalAdScreen::kCloseButton); }, 10.0f));
    engine::ui::UiSystem::click(engine::LocalAdScreen::kCloseButton);
    ASSERT_TRUE(Until([&] { return !Events("interstitial_answer").empty(); }, 2.0f));
    // An ad normally gives the clock back when it closes, but here the pause was open first, so
    // the scale has to stay 0 until Resume.
    Expect_The_Pause_Still_Holds_The_Race();
}

TEST_F(Race_Ads, GivingUpTheAdLoadingOverlayUnderThePauseLeavesTheRaceStanding) {
    Build_With_Network(0.0f);  // no ad ever comes: the overlay waits with its countdown
    Die_And_Pause();
    ASSERT_TRUE(Until([&] { return h.overlays->Get_UI_Loading_Inter()->Is_Open(); }, 2.0f));
    // The overlay's close button appears only after its own countdown, which must also run under
    // the pause.
    ASSERT_TRUE(Until([&] { return Shown("Btn_Close_Loading_Inter"); }, 11.0f));
    engine::ui::UiSystem::click("Btn_Close_Loading_Inter");
    Step();
    ASSERT_FALSE(h.overlays->Get_UI_Loading_Inter()->Is_Open());
    ASSERT_TRUE(Until([&] { return !Events("interstitial_answer").empty(); }, 1.0f));
    // The default is true here, so an answer that lacks the field can't pass as a refusal.
    EXPECT_EQ(Events("interstitial_answer").back().fields.value("ok", true), false);
    Expect_The_Pause_Still_Holds_The_Race();
}

}  // namespace
}  // namespace race_test
