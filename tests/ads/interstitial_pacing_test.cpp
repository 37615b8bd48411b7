// Interstitial pacing on a manual clock: the start gate, the cool-down, replaced requests, the
// load retries, the loading overlay and the older level and time rules.
#include "ads/Ads_Fixture.h"
#include "game/foundation/DataSaved.h"
#include "game/ui/UI_Loading_Inter.h"

namespace ads_test {
namespace {

// The interstitial rules run in simulated time through Ads_Controller, and the tests read the
// scheduler's choices from traced events. Request_Inter sends a request and returns a slot that
// stays empty until the answer arrives, while Last_Decision gives the outcome traced for the
// newest request. The usual order is to build, wait for a loaded ad, place the player with At,
// request, close the ad and wait for the answer. This configuration sets the start level to 2 and
// turns the banner off, so that interstitials are the subject.
const std::string kConfig =
    "{\"is_show_android_admob_ads\":1,\"is_show_banner_admob\":0,\"start_ads_inter\":2,\"each_level_show_ads_xen_ke\":2,"
    "\"time_show_next_inter_ads\":45,\"is_show_inter_ads_by_time\":1,\"time_break\":60}";

class Pacing : public Ads {
protected:
    // The level is saved per world, so both the current world and that world's own level have to
    // be set.
    void At(Type_Map world, int level) {
        DataSaved::Set_Curr_Type_Map(world);
        DataSaved::Set_Current_Level(world, level);
    }
    std::string Last_Decision() const {
        const auto d = Events("interstitial_decision");
        // Without any decision this gives an empty text, so a comparison fails cleanly instead of
        // reading the end of an empty list.
        return d.empty() ? "" : d.back().value("outcome", "");
    }
    // Unscaled time, because the loading overlay sets the time scale to 0 and scaled time would
    // stand still under it.
    double Now() const { return engine::Time::unscaled_time(); }
};

TEST_F(Pacing, TheFirstWorldIsGatedBelowTheStartLevelAndOtherWorldsAreNot) {
    Build_Configured(kConfig);
    // With an ad loaded, a refusal below can only come from the rules and not from a missing ad.
    ASSERT_TRUE(Until([&] { return ads->Get_Is_Inter_Ready(); }));
    // The start level is 2, so these three all lie below it. Level 2 itself is let through, as the
    // cool-down test shows.
    for (int level : {-1, 0, 1}) {
        At(Type_Map::Map_1, level);
        auto answer = Request_Inter();
        EXPECT_FALSE(*answer) << "refused answers still come 0.125 s later";
        Seconds(0.2f);
        EXPECT_EQ(*answer, std::optional<bool>(false)) << "level " << level;
        EXPECT_EQ(Last_Decision(), "start_gate") << "level " << level;
    }
    At(Type_Map::Map_2, -1);
    auto answer = Request_Inter();
    // The decision is made during the call; only the answer is late.
    EXPECT_EQ(Last_Decision(), "show");
    EXPECT_EQ(Count("interstitial_show"), 1);
    Close_Ad();
    // The answer true comes after the ad is closed, not when it appears.
    ASSERT_TRUE(Until([&] { return answer->has_value(); }, 1.0f));
    EXPECT_EQ(*answer, std::optional<bool>(true));
}

TEST_F(Pacing, AShownInterstitialStartsATwentySecondCoolDownThatRefusalsDoNotExtend) {
    Build_Configured(kConfig);
    At(Type_Map::Map_1, 2);
    ASSERT_TRUE(Until([&] { return ads->Get_Is_Inter_Ready(); }));
    auto first = Request_Inter();
    Close_Ad();
    const double closed = Now();
    ASSERT_TRUE(Until([&] { return first->has_value(); }, 1.0f));
    EXPECT_TRUE(**first);
    // The refused requests fall about 5 s and 15.2 s after the close. Had the second restarted the
    // cool-down, it would have ended near 35 s and not at 20.
    for (float wait : {5.0f, 10.0f}) {
        Seconds(wait);
        auto refused = Request_Inter();
        Seconds(0.2f);
        EXPECT_EQ(*refused, std::optional<bool>(false));
        EXPECT_EQ(Last_Decision(), "cooldown");
    }
    ASSERT_TRUE(Until([&] { return Count("interstitial_cooldown_end") == 1; }, 10.0f));
    EXPECT_NEAR(Now() - closed, 20.0, 0.2) << "counted from the close, not from the refusals";
    Request_Inter();
    // Showing an ad uses it up and none was loaded during the cool-down, so this request has to
    // start a load.
    EXPECT_EQ(Last_Decision(), "load") << "the spent ad is replaced by a new load";
}

TEST_F(Pacing, ANewerRequestTakesTheOutcomeAndTheReplacedOneGivesUpAfterTheTimeOut) {
    network.latency = 6.0f;  // loads take 3 to 9 s
    Build_Configured(kConfig);
    At(Type_Map::Map_3, 0);
    // Ten seconds exceed the longest load of 9 s, so an ad is ready whatever latency was drawn.
    Seconds(10.0f);  // the first load has landed; spend it
    ASSERT_TRUE(ads->Get_Is_Inter_Ready());
    auto spent = Request_Inter();
    Close_Ad();
    Seconds(21.0f);  // past the cool-down
    ASSERT_TRUE(spent->has_value());

    auto replaced = Request_Inter();
    EXPECT_EQ(Last_Decision(), "load");
    const double asked = Now();
    Seconds(1.0f);
    // One second is less than the shortest load of 3 s, so the first request is still waiting when
    // this one takes over its load.
    auto newer = Request_Inter();
    ASSERT_TRUE(Until([&] { return Count("interstitial_show") == 2; }, 12.0f));
    const double shown = Now();
    Close_Ad();
    ASSERT_TRUE(Until([&] { return newer->has_value(); }, 1.0f));
    // The ad that finally shows answers only the newer request.
    EXPECT_TRUE(**newer);
    EXPECT_FALSE(replaced->has_value()) << "the scheduler never answers a replaced request";
    // The facade does, once the request has waited 40 s with no ad on screen.
    ASSERT_TRUE(Until([&] { return replaced->has_value(); }, 60.0f));
    EXPECT_FALSE(**replaced);
    const double on_screen = Now() - shown;  // at least the 5 s before the close button
    EXPECT_GE(Now() - asked, Ads_Controller::kInterTimeout + 5.0 - 0.1) << "time with the ad up did not count";
    EXPECT_GT(on_screen, 0.0);
    EXPECT_EQ(Events("interstitial_answer").back().value("timed_out", false), true);
}

TEST_F(Pacing, WhenEveryLoadFailsTheRequestIsAnsweredFalseAfterThreeRetries) {
    network.latency = 0.0f;
    Build_Configured(kConfig);
    At(Type_Map::Map_2, 0);
    // Spend the first ad and wait out its cool-down: nothing is loaded, nothing is loading.
    ASSERT_TRUE(Until([&] { return ads->Get_Is_Inter_Ready(); }));
    Request_Inter();
    Close_Ad();
    Seconds(21.0f);
    // The fill is changed on the running network, because the first ad had to load normally
    // before.
    net->set_fill(0.0f);
    const int loads_before = Count("interstitial_load");
    auto answer = Request_Inter();
    const double asked = Now();
    // The wait stays below the facade's 40 s, so the false has to come from the scheduler giving
    // up and not from the time-out.
    ASSERT_TRUE(Until([&] { return answer->has_value(); }, 35.0f));
    EXPECT_FALSE(**answer);
    // Retries 5, 10 and 15 s after the failures, 0.1 s after each failure, then the facade's
    // 0.125 s, plus a frame or two per load.
    EXPECT_GE(Now() - asked, 30.4 + 0.125);
    // The waits are 5 + 10 + 15 = 30 s, four failures add 0.1 s each, and the facade's delay makes
    // it 30.525 s. The 0.3 s on top is for frame rounding.
    EXPECT_LE(Now() - asked, 30.4 + 0.125 + 0.3);
    // The first load and its three retries.
    EXPECT_EQ(Count("interstitial_load") - loads_before, 4);
}

TEST_F(Pacing, TheLoadingOverlayCountsDownPausesTheGameAndItsButtonGivesUp) {
    // So long a latency keeps the load open for the whole test, and the overlay can only end
    // through its button.
    network.latency = 60.0f;
    Build_Configured(kConfig);
    At(Type_Map::Map_2, 0);
    UI_Loading_Inter* overlay = overlays->Get_UI_Loading_Inter();
    auto answer = Request_Inter();
    ASSERT_TRUE(overlay->Is_Open());
    EXPECT_FALSE(Visible("Btn_Close_Loading_Inter")) << "not even in the frame it opens, before its opening step";
    Step();
    EXPECT_EQ(engine::Time::time_scale(), 0.0f) << "the game waits under the overlay";
    EXPECT_EQ(overlay->m_Txt_Countdown->text, "10");
    EXPECT_FALSE(Visible("Btn_Close_Loading_Inter"));
    Seconds(5.5f);
    // About 4.5 s remain and the text shows 5, so the countdown rounds up. It runs on although the
    // game's time is stopped.
    EXPECT_EQ(overlay->m_Txt_Countdown->text, "5");
    // 5.5 + 4.7 = 10.2 s, just past the ten-second countdown, after which the button appears.
    Seconds(4.7f);
    ASSERT_TRUE(Visible("Btn_Close_Loading_Inter"));
    ASSERT_TRUE(Click("Btn_Close_Loading_Inter"));
    EXPECT_FALSE(overlay->Is_Open());
    // Closing the overlay has to start the game's time again, or the game would stay frozen.
    EXPECT_EQ(engine::Time::time_scale(), 1.0f);
    Seconds(0.2f);
    EXPECT_EQ(*answer, std::optional<bool>(false));
}

TEST_F(Pacing, TheAdFreeBuildAndNoNetworkRefuseAnEighthOfASecondLater) {
    Build_Configured(kConfig, /*ad_free=*/true);
    // Outside the first world the start gate does not apply, so it cannot be the reason for either
    // refusal.
    At(Type_Map::Map_2, 0);
    auto ad_free = Request_Inter();
    EXPECT_FALSE(ad_free->has_value());
    Seconds(0.2f);
    EXPECT_EQ(*ad_free, std::optional<bool>(false));
    EXPECT_EQ(Last_Decision(), "ad_free");

    // The ad-free flag has to be cleared first, or it would go on refusing and the offline rule
    // would not be reached.
    root->m_Is_Build_V001 = false;
    reach.set_forced(false);
    auto offline = Request_Inter();
    Seconds(0.2f);
    EXPECT_EQ(*offline, std::optional<bool>(false));
    EXPECT_EQ(Last_Decision(), "offline");
}

TEST_F(Pacing, TheTimerRunsOutOneSecondEarlierThanItsLengthAndNeverForZero) {
    Build_Configured(kConfig);
    struct Case {
        int length;
        float ready_after;  // seconds; < 0: never
    };
    // A length of n is ready after n - 1 seconds, so 1 is ready during the call and 45 after 44 s.
    // Zero and negative lengths never become ready, and 50 s is longer than the longest length
    // tried here.
    for (const Case c : {Case{1, 0.0f}, Case{45, 44.0f}, Case{0, -1.0f}, Case{-3, -1.0f}}) {
        ads->Reset_Time_Ads_Inter(c.length);
        if (c.ready_after == 0.0f) {
            EXPECT_TRUE(ads->m_Is_Ready_Show_Ads_Inter_By_Time) << c.length;
            continue;
        }
        if (c.ready_after < 0.0f) {
            Seconds(50.0f);
            EXPECT_FALSE(ads->isTimerAD) << c.length;
            continue;
        }
        // At 43.5 s the timer must still be running. The check after the next wait comes at 45 s.
        Seconds(c.ready_after - 0.5f);
        EXPECT_FALSE(ads->isTimerAD) << c.length;
        // Each one-second wait ends in the frame that completes it: allow a frame per second.
        Seconds(1.5f);
        EXPECT_TRUE(ads->isTimerAD) << c.length;
        EXPECT_TRUE(ads->m_Is_Ready_Show_Ads_Inter_By_Time) << c.length;
    }
}

TEST_F(Pacing, TheLevelRuleShowsFromTheStartEveryDeltaLevels) {
    Build_Configured(kConfig);
    struct Case {
        int min, delta, score;
        bool yes;
    };
    // The answer is yes when the score has reached the start and lies a whole number of deltas
    // above it: with 2 and 3 that is 2, 5 and 8. A delta of 0 allows the start level alone, and -1
    // divides every distance, so 7 passes.
    const Case cases[] = {{2, 3, 2, true},  {2, 3, 3, false}, {2, 3, 4, false}, {2, 3, 5, true}, {2, 3, 8, true},
                          {2, 3, 1, false}, {2, 0, 2, true},  {2, 0, 4, false}, {2, -1, 7, true}, {2, 2, 6, true}};
    for (const Case& c : cases) {
        ads->modelAdmob->start_ads_inter = c.min;
        ads->modelAdmob->each_level_show_ads_xen_ke = c.delta;
        EXPECT_EQ(ads->CheckedShowAD(true, c.score, true), c.yes) << c.min << "/" << c.delta << " score " << c.score;
    }
    // Outside a won level the timer decides.
    ads->isTimerAD = false;
    EXPECT_FALSE(ads->CheckedShowAD(false, 2, true));
    ads->isTimerAD = true;
    // The same score is let through here by the timer and not by the level rule, because the last
    // argument is false.
    EXPECT_TRUE(ads->CheckedShowAD(true, 2, false));
    EXPECT_FALSE(ads->isTimerAD) << "a yes restarts the timer";
}

TEST_F(Pacing, TheOlderPathTellsItsCallerOnlyWhenNoAdShows) {
    Build_Configured(kConfig);
    ASSERT_TRUE(Until([&] { return ads->Get_Is_Inter_Ready(); }));
    int heard = 0;
    // 0 is below the start of 2, so the time rule refuses and the caller is told during the call.
    DataSaved::Set_Total_Level_And_Die(0);
    Ads_Controller::Show_Intertital(true, true, [&] { ++heard; });  // time rule: counter below the start
    EXPECT_EQ(heard, 1);
    DataSaved::Set_Total_Level_And_Die(5);
    // A length of 1 is ready at once, and with the counter at 5 nothing stands in the way of the
    // ad.
    ads->Reset_Time_Ads_Inter(1);  // the timer is out
    Ads_Controller::Show_Intertital(true, true, [&] { ++heard; });
    EXPECT_EQ(heard, 1) << "an ad shows; its close answers the newer path only";
    EXPECT_EQ(Count("interstitial_show"), 1);
}

}  // namespace
}  // namespace ads_test
