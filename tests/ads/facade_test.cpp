// The facade's promises: answers when the scheduler is gone or silent, the rate prompt, the
// older interstitial path, and the no-connection dialog's two buttons.
#include "ads/Ads_Fixture.h"
#include "game/foundation/DataSaved.h"
#include "game/ui/UI_No_Connection.h"

namespace ads_test {
namespace {

// Takes every interstitial request and answers none; says whether an ad is on screen.
class Silent_Scheduler : public Ads_Scheduler {
public:
    int requests = 0;
    // The facade asks for this through Is_Showing_Inter, and time during which it is true does not
    // count towards the time-out.
    bool on_screen = false;
    // The callback is dropped, so an answer can only come from the facade itself.
    void Show_Intertital_V2(std::function<void(bool)>) override { ++requests; }
    void ShowVideoReward(std::function<void(bool)>) override {}
    bool Is_Showing_Inter() const override { return on_screen; }
};

class Facade : public Ads {};

TEST_F(Facade, ARequestTheSchedulerNeverAnswersIsAnsweredFalseAfterFortySecondsWithoutAnAdUp) {
    Silent_Scheduler silent;
    // The facade now points to a local object, so it has to be detached before the test ends.
    Ads_Controller::Set_Scheduler(&silent);
    auto answer = Request_Inter();
    Seconds(20.0f);
    silent.on_screen = true;  // ten seconds with an ad up do not count
    Seconds(10.0f);
    silent.on_screen = false;
    // 20 + 19 = 39 s count so far, since the ten with an ad up are left out. The next 1.5 s pass
    // the limit of 40.
    Seconds(19.0f);
    EXPECT_FALSE(answer->has_value());
    Seconds(1.5f);
    EXPECT_EQ(*answer, std::optional<bool>(false));
    EXPECT_EQ(Events("interstitial_answer").back().value("timed_out", false), true);
    Ads_Controller::Set_Scheduler(nullptr);
}

TEST_F(Facade, WithoutASchedulerTheOlderPathAndTheVideoAnswerDuringTheCall) {
    int status = 0;
    // No frame is stepped in this test, so each callback has to run before its call returns.
    Ads_Controller::Show_Intertital(true, true, [&] { ++status; });
    EXPECT_EQ(status, 1);
    std::optional<bool> video;
    Ads_Controller::Show_Video_Reward([&](bool ok) { video = ok; });
    EXPECT_EQ(video, std::optional<bool>(false));
    bool rate = false;
    Ads_Controller::Show_Rate_App([&] { rate = true; });
    EXPECT_FALSE(rate) << "no scheduler, no prompt";
}

TEST_F(Facade, TheRatePromptIsOfferedAtTheConfiguredCountersOnly) {
    Build_Configured("{\"is_show_android_admob_ads\":1,\"is_show_banner_admob\":0,\"level_show_rate\":\"4,10,26,56,100,186\"}");
    // 5 lies between two entries and 0 below the first. Neither is offered, so the counter has to
    // equal an entry and not merely reach it.
    for (int counter : {4, 10, 26, 56, 100, 186, 5, 0}) {
        DataSaved::Set_Total_Level_And_Die(counter);
        bool offered = false;
        Ads_Controller::Show_Rate_App([&] { offered = true; });
        const bool listed = counter != 5 && counter != 0;
        EXPECT_EQ(offered, listed) << counter;
    }
}

TEST_F(Facade, BeforeAnyDownloadAndWithoutTheKeyThereIsNoRatePrompt) {
    Build();  // no address: nothing is ever downloaded
    Step();
    // 4 is the first number in the default level_show_rate, so a list filled from the defaults
    // would offer the prompt here.
    DataSaved::Set_Total_Level_And_Die(4);
    bool offered = false;
    Ads_Controller::Show_Rate_App([&] { offered = true; });
    EXPECT_FALSE(offered) << "the default configuration does not fill the list";
}

TEST_F(Facade, IsAvableVideoIsTrueWheneverTheSchedulerExists) {
    EXPECT_FALSE(Ads_Controller::Is_Avable_Video());
    Build();
    EXPECT_TRUE(Ads_Controller::Is_Avable_Video());
    reach.set_forced(false);
    EXPECT_TRUE(Ads_Controller::Is_Avable_Video()) << "the network test is Check_Internet_Avalilable's";
    EXPECT_FALSE(Ads_Controller::Check_Internet_Avalilable());
}

TEST_F(Facade, NoConnectionCancelRunsTheOpenersActionAndRetryOnlineDoesNot) {
    Build();
    Step();
    UI_No_Connection* dialog = overlays->Get_UI_No_Connection();
    int closed = 0;
    dialog->Open_UI([&] { ++closed; });
    Step();
    EXPECT_EQ(Count("no_connection_open"), 1);

    // Offline, retry hides and shows again; the action does not run.
    reach.set_forced(false);
    ASSERT_TRUE(Click("Btn_Retry_No_Connection"));
    // Long enough for the dialog to hide and then come back to full size.
    Seconds(0.6f);
    EXPECT_TRUE(dialog->Is_Open());
    EXPECT_NEAR(dialog->m_Layout->local_scale().x, 1.0f, 1e-3f) << "shown again";
    EXPECT_EQ(closed, 0);

    // Two quick retries: only the second's completion runs.
    reach.set_forced(true);
    ASSERT_TRUE(Click("Btn_Retry_No_Connection"));
    // Five frames are too few for the closing to finish, so the second click arrives while the
    // first is still running and takes its place.
    Step(5);
    ASSERT_TRUE(Click("Btn_Retry_No_Connection"));
    Seconds(0.4f);
    EXPECT_FALSE(dialog->Is_Open());
    // Three retries were clicked but only two are traced, the offline one and the last, because
    // the event is written on completion and the replaced retry never completes.
    EXPECT_EQ(Events("no_connection_retry").size(), 2u);
    EXPECT_EQ(closed, 0) << "back online, the opener stays open";

    // Cancel is tried on a newly opened dialog, so the count of 1 can come only from this
    // opening's action.
    dialog->Open_UI([&] { ++closed; });
    Step();
    ASSERT_TRUE(Click("Btn_Cancel_No_Connection"));
    Seconds(0.4f);
    EXPECT_FALSE(dialog->Is_Open());
    EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace ads_test
