// Rewarded videos: the answer when it pays, silence when it does not, the 250-frame wait for a
// video still loading, and the app-open ad on a return to the foreground.
#include "ads/Ads_Fixture.h"
#include "engine/core/Time.h"

namespace ads_test {
namespace {

// Drives rewarded-video requests and the app-open ad through the ads fixture, moving simulated
// time by hand and judging the result by counts of logged events. A request's callback appends to
// a list, so an empty list means silence, which is different from a recorded false. Tests set the
// network's fill or the reachability to steer a request towards a show, a refusal or a long wait.
// Those that need an ad first wait until one is held.
const std::string kConfig = "{\"is_show_android_admob_ads\":1,\"is_show_banner_admob\":0}";

class Rewarded : public Ads {
protected:
    std::vector<bool> answers;
    void Request() {
        Ads_Controller::Show_Video_Reward([this](bool ok) { answers.push_back(ok); });
    }
    bool Indicator() const { return ads->_loadingAds && ads->_loadingAds->active_self(); }
};

TEST_F(Rewarded, AWatchedVideoAnswersTrueOnceAndOneClosedEarlyNotAtAll) {
    Build_Configured(kConfig);
    ASSERT_TRUE(Until([&] { return ads->rewardedAd != nullptr; }, 2.0f));
    Request();
    EXPECT_EQ(Count("rewarded_show"), 1);
    Seconds(5.2f);
    EXPECT_EQ(Count("rewarded_reward"), 1);
    EXPECT_EQ(answers, std::vector<bool>{true}) << "one frame after the reward";
    Click(engine::LocalAdScreen::kCloseButton);
    Seconds(0.5f);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(ads->rewardedAd, nullptr) << "the watched video is let go";

    // The next request loads a fresh one and shows it as soon as it is held.
    Request();
    EXPECT_TRUE(Indicator());
    ASSERT_TRUE(Until([&] { return Count("rewarded_show") == 2; }, 2.0f));
    EXPECT_FALSE(Indicator());
    Seconds(2.0f);
    Click(engine::LocalAdScreen::kCloseButton);
    Seconds(1.0f);
    EXPECT_EQ(answers, std::vector<bool>{true}) << "closed before the reward: no answer";
    EXPECT_EQ(Count("rewarded_reward"), 1);
}

TEST_F(Rewarded, OfflineThereIsNoAnswerAndNoIndicator) {
    Build_Configured(kConfig);
    // Forced offline only after the build, so the configuration is already in place and the
    // request itself meets the lost connection.
    reach.set_forced(false);
    Request();
    Seconds(6.0f);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(Indicator());
    EXPECT_EQ(Events("rewarded_decision").back()["outcome"], "offline");
}

TEST_F(Rewarded, TheWaitForALoadingVideoLasts250Frames) {
    // Set before the build so that the loads it starts find no video either; a request would
    // otherwise show one instead of waiting.
    network.fill = 0.0f;
    Build_Configured(kConfig);
    Request();
    EXPECT_TRUE(Indicator());
    int frames = 0;
    // The count is read before each step, so frames ends as the number of steps taken until the
    // event appeared. The cap of 400 turns a wait that never ends into a failed expectation
    // instead of a hang.
    while (Count("rewarded_wait") == 0 && frames < 400) {
        Step();
        ++frames;
    }
    EXPECT_EQ(frames, 250) << "250 budget frames";
    EXPECT_EQ(Events("rewarded_wait")[0]["outcome"], "reloading");
    EXPECT_TRUE(answers.empty()) << "the caller is not told";
    EXPECT_TRUE(Indicator()) << "the indicator waits for a load or the player";
    Click("Btn_Close_Loading_Ads");
    EXPECT_FALSE(Indicator());
}

TEST_F(Rewarded, ASecondRequestWhileTheFirstWaitsTakesItsPlaceWithAFullBudget) {
    network.fill = 0.0f;
    Build_Configured(kConfig);
    std::vector<bool> first;
    Ads_Controller::Show_Video_Reward([&](bool ok) { first.push_back(ok); });
    Step(100);
    Request();
    // Counting starts at the second request, 100 frames into the first wait. If the second
    // inherited the remaining budget, the event would come after 150 frames instead of 250.
    int frames = 0;
    while (Count("rewarded_wait") == 0 && frames < 400) {
        Step();
        ++frames;
    }
    EXPECT_EQ(frames, 250);
    EXPECT_TRUE(first.empty());
}

TEST_F(Rewarded, TheAppOpenAdShowsOnReturnToTheForegroundExceptDuringTheLoadingScreen) {
    Build_Configured(kConfig);
    ASSERT_TRUE(Until([&] { return ads->IsAdAvailable(); }, 2.0f));
    // The held ad must survive this suppressed return: the later one shows it with no further wait
    // for a load.
    root->Set_Is_Loading_Start_Game(true);
    net->simulate_app_state(engine::AppState::Foreground);
    EXPECT_EQ(Count("app_open_show"), 0);
    root->Set_Is_Loading_Start_Game(false);
    net->simulate_app_state(engine::AppState::Background);
    EXPECT_EQ(Count("app_open_show"), 0);
    net->simulate_app_state(engine::AppState::Foreground);
    EXPECT_EQ(Count("app_open_show"), 1);
    Step();
    ASSERT_TRUE(Click(engine::LocalAdScreen::kCloseButton));
    Step(2);
    EXPECT_EQ(Count("app_open_closed"), 1);
    EXPECT_EQ(Count("app_open_load"), 2) << "a closed one is replaced at once";
    ASSERT_TRUE(Until([&] { return ads->IsAdAvailable(); }, 2.0f));
}

TEST_F(Rewarded, AppOpenLoadFailuresRetryTwiceInARun) {
    network.fill = 0.0f;
    // With no latency the failures come back without a network delay, so the first load and its
    // two retries, three in all, fit in the one second below.
    network.latency = 0.0f;
    Build_Configured(kConfig);
    Seconds(1.0f);
    EXPECT_EQ(Count("app_open_load"), 3);
    EXPECT_EQ(Count("app_open_load_failed"), 3);
}

}  // namespace
}  // namespace ads_test
