// What follows each death of the player: interstitial requests, the skip-level dialog at every
// fourth death since the last level change, and the ad-free build.
#include "support/Race_Fixture.h"
#include "game/ui/UI_No_Connection.h"

namespace race_test {
namespace {

enum class Follow { Interstitial, Dialog };

class Death_Pacing : public Race {
protected:
    // One death; says what followed it and brings the player back either way.
    Follow Die_Once() {
        // Both counts are read before the death, so the checks below measure this one death and
        // hold whatever the earlier ones added.
        const int requests = ads.inter_requests;
        const int total = DataSaved::Get_Total_Level_And_Die();
        Die_And_Wait();
        if (Dialog()->Is_Open()) {
            EXPECT_EQ(ads.inter_requests, requests) << "the dialog path shows no interstitial";
            EXPECT_EQ(DataSaved::Get_Total_Level_And_Die(), total) << "the dialog path leaves the counter alone";
            // The player stays dead while the dialog is open. Answering No brings the player back
            // without a skip, and the wait lets the next call start from a living player.
            Dialog()->_Btn_No_OnClick();
            EXPECT_TRUE(Until([&] { return !h.player->Get_Is_Died(); }, 3.0f));
            return Follow::Dialog;
        }
        EXPECT_EQ(ads.inter_requests, requests + 1);
        EXPECT_EQ(DataSaved::Get_Total_Level_And_Die(), total + 1);
        return Follow::Interstitial;
    }
};

TEST_F(Death_Pacing, EveryFourthDeathSinceALevelChangeOffersTheSkip) {
    Build();
    h.game->On_Start_Play_Game();
    // Two full rounds of four: deaths 4 and 8 open the dialog, and deaths 5 to 7 show that a
    // dialog answered with No starts a new round.
    const std::vector<Follow> expected{Follow::Interstitial, Follow::Interstitial, Follow::Interstitial, Follow::Dialog,
                                       Follow::Interstitial, Follow::Interstitial, Follow::Interstitial, Follow::Dialog};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Die_Once(), expected[i]) << "death " << i + 1;
}

TEST_F(Death_Pacing, PassingACheckpointStartsTheCountAgain) {
    Build();
    h.game->On_Start_Play_Game();
    Seconds(2.1f);  // checkpoints are ready
    // Three deaths leave the count one short of the dialog. If the gate did not reset it, the next
    // death would be the fourth and open the dialog.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(Die_Once(), Follow::Interstitial);
    Pass_Gate(0);
    ASSERT_EQ(Level(), 0);
    EXPECT_EQ(h.game->Get_Count_Player_Die_In_Level(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Die_Once(), Follow::Interstitial) << "death " << i + 1 << " after the checkpoint";
    // This is the seventh death overall but the fourth since the checkpoint, so only a count that
    // restarts at the gate gives the dialog here.
    EXPECT_EQ(Die_Once(), Follow::Dialog);
}

TEST_F(Death_Pacing, PlayerComesBackOnlyWhenTheInterstitialIsAnswered) {
    Build();
    h.game->On_Start_Play_Game();
    // While this is set, the callback of a request stays in ads.held, and the test decides when it
    // is answered.
    ads.hold_inter = true;
    h.player->Set_Is_Died(true);
    Seconds(1.2f);
    // The callback is taken from the front of the list below, so the test must stop here if none
    // was stored.
    ASSERT_EQ(ads.held.size(), 1u);
    Seconds(3.0f);
    EXPECT_TRUE(h.player->Get_Is_Died()) << "an unanswered request keeps the player dead";
    ads.held.front()(true);
    EXPECT_TRUE(Until([&] { return !h.player->Get_Is_Died(); }, 1.0f));
    // No checkpoint has been passed, so the comeback is at the start of the course.
    EXPECT_NEAR(h.player->transform().position().z, test_course::kStart.z, 0.3f);
}

TEST_F(Death_Pacing, GoingHomeLeavesADeathWhoseInterstitialNeverAnswers) {
    Build();
    h.game->On_Start_Play_Game();
    ads.hold_inter = true;
    h.player->Set_Is_Died(true);
    Seconds(2.0f);
    ASSERT_TRUE(h.player->Get_Is_Died());
    h.game->Go_Home();
    // Checked with no frame run in between: Go_Home itself must revive the player, as the held
    // callback is still unanswered.
    EXPECT_FALSE(h.player->Get_Is_Died());
    EXPECT_TRUE(h.canvas->Is_Open_UI_Home());
    Seconds(0.3f);
    EXPECT_NEAR(glm::distance(h.player->transform().position(), test_course::kStart), 0.0f, 0.2f);
}

TEST_F(Death_Pacing, SkipDialogYesWatchedSkipsAndRespawnsAtTheNextLevel) {
    Build();
    h.game->On_Start_Play_Game();
    for (int i = 0; i < 3; ++i) Die_And_Wait();
    // The fourth death is set directly and not through Die_Once, which would answer the dialog
    // with No.
    h.player->Set_Is_Died(true);
    ASSERT_TRUE(Until([&] { return Dialog()->Is_Open(); }, 3.0f));
    Dialog()->_Btn_Yes_OnClick();
    // The dialog closes and the level moves from -1 to 0 within the click, while the comeback
    // needs some frames more.
    EXPECT_FALSE(Dialog()->Is_Open());
    EXPECT_EQ(Level(), 0);
    ASSERT_TRUE(Until([&] { return !h.player->Get_Is_Died(); }, 1.0f));
    Seconds(0.2f);
    EXPECT_NEAR(h.player->transform().position().z, test_course::spawn_of(course, 0).z, 0.3f);
}

TEST_F(Death_Pacing, SkipDialogYesOfflineCountsOnceAndRespawnsWithoutSkipping) {
    Build();
    h.game->On_Start_Play_Game();
    for (int i = 0; i < 3; ++i) Die_And_Wait();
    h.player->Set_Is_Died(true);
    ASSERT_TRUE(Until([&] { return Dialog()->Is_Open(); }, 3.0f));
    // The connection goes only after the dialog is open, so the three earlier deaths run online
    // and the click alone meets the failure.
    ads.internet = false;
    const int total = DataSaved::Get_Total_Level_And_Die();
    Dialog()->_Btn_Yes_OnClick();
    // The counter goes up within the click, before the no-connection dialog is answered, and
    // cancelling that dialog must not skip a level.
    EXPECT_EQ(DataSaved::Get_Total_Level_And_Die(), total + 1);
    EXPECT_EQ(ads.reward_requests, 0);
    ASSERT_TRUE(h.overlays->Get_UI_No_Connection()->Is_Open());
    EXPECT_TRUE(Dialog()->Is_Open()) << "the skip dialog waits for the no-connection dialog";
    h.overlays->Get_UI_No_Connection()->_Btn_Cancel_OnClick();
    ASSERT_TRUE(Until([&] { return !Dialog()->Is_Open(); }, 1.0f)) << "closed once the hide animation ends";
    ASSERT_TRUE(Until([&] { return !h.player->Get_Is_Died(); }, 1.0f));
    EXPECT_EQ(Level(), -1);
}

TEST_F(Death_Pacing, SkipDialogYesNotWatchedLeavesTheDialogOpen) {
    Build();
    h.game->On_Start_Play_Game();
    for (int i = 0; i < 3; ++i) Die_And_Wait();
    h.player->Set_Is_Died(true);
    ASSERT_TRUE(Until([&] { return Dialog()->Is_Open(); }, 3.0f));
    ads.reward_result = false;
    Dialog()->_Btn_Yes_OnClick();
    // A full second is run so that a late close or a late comeback would show as well.
    Seconds(1.0f);
    EXPECT_TRUE(Dialog()->Is_Open());
    EXPECT_TRUE(h.player->Get_Is_Died());
    EXPECT_EQ(Level(), -1);
}

}  // namespace
}  // namespace race_test

namespace race_test {
namespace {

TEST_F(Death_Pacing, AdFreeBuildNeverOpensTheDialog) {
    options.ad_free = true;
    Build();
    h.game->On_Start_Play_Game();
    // Eight deaths pass both places, 4 and 8, where the normal build opens the dialog. Die_Once
    // also checks that each of them still makes its request and raises the counter by one.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Die_Once(), Follow::Interstitial) << "death " << i + 1;
}

}  // namespace
}  // namespace race_test
