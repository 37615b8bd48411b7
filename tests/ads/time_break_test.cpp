// The time break: the background cycle, its pause and continue, the dialog's 3-second
// announcement and its two answers.
#include "ads/Ads_Fixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/Time_Break_Manager.h"
#include "game/foundation/DataSaved.h"
#include "game/ui/UI_No_Connection.h"
#include "game/ui/UI_Time_Break.h"

namespace ads_test {
namespace {

// Runs the break manager and its dialog together on simulated time: the manager counts up to the
// break length and opens the dialog, which announces for three seconds and then offers its
// buttons. Closing the dialog starts the next cycle, while stopping the manager hides it and
// starts none. Tests begin with Make, save a short break where the default would be slow, then
// call Init_Time_Break. Most checks sit a fraction of a second either side of a deadline.
class Time_Break : public Ads {
protected:
    Time_Break_Manager* breaks = nullptr;
    UI_Time_Break* dialog = nullptr;

    void Make(bool ad_free = false) {
        Build({}, true, ad_free);
        breaks = &engine.scene().create("Time_Break_Manager").add_component<Time_Break_Manager>();
        dialog = overlays->Get_UI_Time_Break();
        Step();
    }
    // Counts opening events rather than looking at the current state, so a dialog opened again
    // while still open counts twice. Is_Open could not show that.
    int Opened() const {
        int n = 0;
        for (const auto& e : Events("screen"))
            if (e["name"] == "UI_Time_Break" && e["open"] == true) ++n;
        return n;
    }
};

TEST_F(Time_Break, PausedAtTwentyFiveOfSixtyItOpensThirtyFiveSecondsAfterTheContinue) {
    Make();
    breaks->Init_Time_Break();
    Seconds(25.0f);
    breaks->Pause_Time_Break();
    EXPECT_NEAR(breaks->m_Curr_Time, 25.0f, 0.1f);
    Seconds(30.0f);
    EXPECT_NEAR(breaks->m_Curr_Time, 25.0f, 0.1f) << "frozen";
    breaks->Continue_Time_Break();
    // 25 s were counted before the pause, so this reaches 59.8 of 60 and the next 0.4 s reaches
    // 60.2. The 30 s spent paused add nothing.
    Seconds(34.8f);
    EXPECT_EQ(Opened(), 0);
    Seconds(0.4f);
    EXPECT_EQ(Opened(), 1);
    EXPECT_TRUE(dialog->Is_Open());
}

TEST_F(Time_Break, TheCycleLastsTheSavedBreakOrSixtySeconds) {
    Make();
    for (auto [saved, length] : {std::pair{30, 30.0f}, std::pair{0, 60.0f}, std::pair{-5, 60.0f}}) {
        DataSaved::Set_Time_Break(saved);
        breaks->Init_Time_Break();
        // Openings add up over the three cases, so each case compares with the count at its own
        // start.
        const int before = Opened();
        Seconds(length - 0.2f);
        EXPECT_EQ(Opened(), before) << "saved " << saved;
        Seconds(0.4f);
        EXPECT_EQ(Opened(), before + 1) << "saved " << saved;
        // Hides the dialog and ends the cycle, so the next saved length starts from a stopped
        // manager.
        breaks->Stop_Time_Break();
    }
}

TEST_F(Time_Break, TheFrameTheDialogOpensInShowsTheAnnouncementAndNoButtonUntilTheChoice) {
    Make();
    DataSaved::Set_Time_Break(1);
    breaks->Init_Time_Break();
    ASSERT_TRUE(Until([&] { return dialog->Is_Open(); }, 2.0f));
    // Opened by the countdown late in the frame: drawn once before its opening step runs.
    EXPECT_FALSE(dialog->m_UI_Ready->active_self());
    EXPECT_FALSE(Visible("Btn_Time_Break_No"));
    // 2.9 s and then 3.1 s after the opening, either side of the three-second announcement.
    Seconds(2.9f);
    EXPECT_FALSE(Visible("Btn_Time_Break_Yes")) << "still announcing";
    Seconds(0.2f);
    EXPECT_TRUE(Visible("Btn_Time_Break_No"));
}

TEST_F(Time_Break, AClosedDialogsAnnouncementStopsWithIt) {
    Make();
    DataSaved::Set_Time_Break(1);
    breaks->Init_Time_Break();
    ASSERT_TRUE(Until([&] { return dialog->Is_Open(); }, 2.0f));
    Seconds(1.0f);
    DataSaved::Set_Time_Break(60);  // the next cycle, started by the close, stays away
    dialog->Close_UI();  // answered before its choice came (an input script can press a hidden button)
    // Together with the second before the close this makes 4 s, past the moment the choice would
    // have come had the announcement kept running.
    Seconds(3.0f);
    int choices = 0;
    for (const auto& e : Events("time_break"))
        if (e["op"] == "choice") ++choices;
    EXPECT_EQ(choices, 0) << "no choice offered by a hidden dialog";
    EXPECT_FALSE(dialog->m_UI_Ready->active_self());
}

TEST_F(Time_Break, TheAnnouncementCountsThreeTwoOneThenOffersTheChoiceAndPausesWithTheCycle) {
    Make();
    DataSaved::Set_Time_Break(5);
    breaks->Init_Time_Break();
    Seconds(5.1f);
    ASSERT_TRUE(dialog->Is_Open());
    EXPECT_TRUE(dialog->m_UI_Ads->active_self());
    EXPECT_FALSE(dialog->m_UI_Ready->active_self());
    EXPECT_EQ(dialog->m_Txt_Ads->text, "Support in 3 seconds");
    Seconds(1.0f);
    EXPECT_EQ(dialog->m_Txt_Ads->text, "Support in 2 seconds");
    breaks->Pause_Time_Break();
    // Far longer than the 1.9 s or so of announcement left, so an unfrozen text would have given
    // way to the choice.
    Seconds(10.0f);
    EXPECT_EQ(dialog->m_Txt_Ads->text, "Support in 2 seconds") << "frozen with the cycle";
    breaks->Continue_Time_Break();  // the ended cycle reopens the dialog at once
    // The reopened dialog counts from three again, so 2.2 s in it shows 1. Had it resumed where it
    // froze, about 1.1 s in, it would be at 3.3 s and already offering the choice.
    Seconds(2.2f);
    EXPECT_EQ(dialog->m_Txt_Ads->text, "Support in 1 seconds");
    Seconds(1.0f);
    EXPECT_TRUE(dialog->m_UI_Ready->active_self());
    EXPECT_FALSE(dialog->m_UI_Ads->active_self());
    EXPECT_NEAR(dialog->m_BG->alpha(), 0.9f, 1e-3f);
}

TEST_F(Time_Break, ContinueWhileTheDialogIsOpenOpensItAgainAndStopHidesItForGood) {
    Make();
    DataSaved::Set_Time_Break(5);
    breaks->Init_Time_Break();
    Seconds(5.2f);
    ASSERT_EQ(Opened(), 1);
    breaks->Pause_Time_Break();
    breaks->Continue_Time_Break();
    Step(3);
    EXPECT_EQ(Opened(), 2) << "the ended cycle completes at once";
    EXPECT_EQ(dialog->m_Txt_Ads->text, "Support in 3 seconds") << "the announcement starts over";

    breaks->Stop_Time_Break();
    EXPECT_FALSE(dialog->Is_Open());
    EXPECT_FALSE(breaks->Is_Running()) << "hidden, not closed: no new cycle";
    // Four times the saved break, so a cycle still running would have opened the dialog again.
    Seconds(20.0f);
    EXPECT_EQ(Opened(), 2);
    breaks->Init_Time_Break();
    Seconds(5.2f);
    EXPECT_EQ(Opened(), 3);
}

TEST_F(Time_Break, NoPlaysAnInterstitialAndClosesWhateverItsAnswer) {
    Make();
    DataSaved::Set_Time_Break(5);
    breaks->Init_Time_Break();
    // 5 s of cycle plus 3 s of announcement, with half a second to spare, so the buttons are
    // showing.
    Seconds(8.5f);
    ASSERT_TRUE(Visible("Btn_Time_Break_No"));
    ASSERT_TRUE(Click("Btn_Time_Break_No"));
    EXPECT_EQ(Count("interstitial_request"), 1);
    Seconds(0.2f);  // refused (world 1, level -1): false 0.125 s later
    EXPECT_FALSE(dialog->Is_Open());
    EXPECT_TRUE(breaks->Is_Running()) << "closing started the next cycle";
    EXPECT_NEAR(breaks->m_Curr_Time, 0.0f, 0.3f);
}

TEST_F(Time_Break, YesOfflineOpensTheNoConnectionDialogWhoseCancelClosesBoth) {
    Make();
    DataSaved::Set_Time_Break(5);
    breaks->Init_Time_Break();
    Seconds(8.5f);
    // The connection goes only once the choice is on screen, so it is the Yes click that finds it
    // missing.
    reach.set_forced(false);
    ASSERT_TRUE(Click("Btn_Time_Break_Yes"));
    EXPECT_EQ(Count("rewarded_request"), 0);
    UI_No_Connection* offline = overlays->Get_UI_No_Connection();
    Step();
    ASSERT_TRUE(offline->Is_Open());
    ASSERT_TRUE(Click("Btn_Cancel_No_Connection"));
    Seconds(0.4f);
    EXPECT_FALSE(offline->Is_Open());
    EXPECT_FALSE(dialog->Is_Open());
    EXPECT_TRUE(breaks->Is_Running());
}

TEST_F(Time_Break, TheAdFreeBuildHasNone) {
    Make(/*ad_free=*/true);
    // Both ways of starting a cycle are tried, as either could set one running. The 70 s below
    // outlast the default 60 s break.
    breaks->Init_Time_Break();
    breaks->Continue_Time_Break();
    EXPECT_FALSE(breaks->Is_Running());
    Seconds(70.0f);
    EXPECT_EQ(Opened(), 0);
}

}  // namespace
}  // namespace ads_test
