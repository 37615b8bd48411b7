// The scheduler downloads its configuration from a real server on 127.0.0.1, applies it, and
// keeps stepping frames while the server is slow.
#include <chrono>
#include <thread>

#include "ads/Ads_Fixture.h"
#include "ads/Test_Server.h"
#include "game/foundation/DataSaved.h"

namespace ads_test {
namespace {

// The level list is untidy on purpose: it holds a space, a word and an empty entry, and reading it
// should give 4, 10 and 26.
const std::string kGood = Page(
    "{\"is_show_android_admob_ads\":1,\"is_show_banner_admob\":1,\"type_banner\":2,\"start_ads_inter\":3,"
    "\"each_level_show_ads_xen_ke\":2,\"time_show_next_inter_ads\":30,\"level_show_rate\":\"4, 10,x,,26\","
    "\"is_show_inter_ads_by_time\":0,\"type_ads\":0,\"time_break\":90}");

// Each test puts a page on the server, builds the scheduler with that page's address and steps
// frames until the trace records config_applied or config_failed. The counts of traced events then
// show which requests the scheduler made.
class Remote_Config : public Ads {
protected:
    Test_Server server;
};

TEST_F(Remote_Config, AGoodPageSwitchesAdvertisingOnAndMakesTheFirstRequests) {
    server.page("config", kGood);
    Build(server.page_url("config"));
    ASSERT_TRUE(Configured());
    ASSERT_EQ(Count("config_applied"), 1);
    EXPECT_TRUE(ads->isShowAds);
    EXPECT_EQ(ads->m_Is_Get_Data_Success, 1);
    ASSERT_TRUE(ads->modelAdmob);
    EXPECT_EQ(ads->modelAdmob->start_ads_inter, 3);
    // The space before 10 is tolerated, while "x" and the empty entry are dropped without spoiling
    // the rest of the list.
    EXPECT_EQ(ads->SettingShowRate, (std::vector<int>{4, 10, 26}));
    EXPECT_EQ(DataSaved::Get_Time_Break(), 90);
    EXPECT_EQ(ads->m_Time_Show_Next_Inter, 30);
    EXPECT_EQ(Count("banner_request"), 1);
    // The banner's size comes from type_banner, which is 2 in this page.
    EXPECT_EQ(Events("banner_request")[0]["size"], "iab_full");
    EXPECT_EQ(Count("interstitial_load"), 1);
    EXPECT_EQ(Count("rewarded_load"), 1);
    // Configured: later passes of the watch fetch nothing more.
    Seconds(31.0f);
    EXPECT_EQ(Count("config_request"), 1);
}

TEST_F(Remote_Config, PagesThatCannotBeReadLeaveAdvertisingOff) {
    struct Case {
        const char* what;
        std::string body;
        int status;
        const char* reason;
    };
    // An opening marker without a closing one counts as malformed, and only a page with no marker
    // at all gives no_marker. A status of 500 and a body one byte over 1 MiB both end as download,
    // the first even though its body is good.
    const std::vector<Case> cases{
        {"one marker", "<p>||||{\"is_show_android_admob_ads\":1}</p>", 200, "malformed"},
        {"junk", "<html>no configuration today</html>", 200, "no_marker"},
        {"broken JSON", Page("{\"is_show_android_admob_ads\":"), 200, "malformed"},
        {"server error", kGood, 500, "download"},
        {"too large", std::string((1u << 20) + 1, 'x'), 200, "download"},
    };
    for (const auto& c : cases) {
        // A fresh engine and a cleared trace for each case keep one page's events and switches out
        // of the next one's counts.
        engine::Engine e;
        Capture_Trace();
        e.add<engine::Reachability>().set_forced(true);
        e.add<engine::PreferenceStore>();
        e.add<engine::LocalAdNetwork>();
        e.add<engine::CurlHttpClient>();
        trace.clear();
        server.page("config", c.body, c.status);
        auto& go = e.scene().create("AdManager");
        auto& a = go.add_component<AdManager>();
        a.m_Config_Url = server.page_url("config");
        a.isShowAds = true;  // a page that cannot be read must not leave it on
        // The answer comes over a real connection, so each frame also sleeps 1 ms of real time.
        // The 3000 frames therefore allow at least 3 s before the assertion below reports a
        // missing result.
        for (int n = 0; n < 3000 && Count("config_failed") + Count("config_applied") == 0; ++n) {
            e.step(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(Count("config_failed"), 1) << c.what;
        EXPECT_EQ(Events("config_failed")[0]["reason"], c.reason) << c.what;
        EXPECT_EQ(a.m_Is_Get_Data_Success, 0) << c.what;
        // A page without markers leaves the switch as it was; every other failure turns it off.
        EXPECT_EQ(a.isShowAds, std::string(c.reason) == "no_marker") << c.what;
        EXPECT_EQ(Count("banner_request") + Count("interstitial_load"), 0) << c.what;
    }
}

// Fields left out of the JSON read as zero or empty: no banner, a break of 0 and no rating levels.
// Text around the markers is ignored.
TEST_F(Remote_Config, OnlyTheAdsSwitchGivesAdsWithoutABannerAndABreakOfZero) {
    server.page("config", "Intro text ||||{\"is_show_android_admob_ads\": 1}|||| closing text");
    Build(server.page_url("config"));
    ASSERT_TRUE(Configured());
    EXPECT_TRUE(ads->isShowAds);
    EXPECT_EQ(ads->m_Is_Get_Data_Success, 1);
    EXPECT_EQ(Count("banner_request"), 0);
    EXPECT_EQ(DataSaved::Get_Time_Break(), 0) << "persisted as it came; the time break reads it as 60";
    EXPECT_TRUE(ads->SettingShowRate.empty());
    Seconds(16.0f);
    EXPECT_EQ(Count("banner_request"), 0) << "the watch never requests a banner either";
}

TEST_F(Remote_Config, ASlowServerFailsThroughTheTimeOutAndTheNextPassTriesAgain) {
    server.page("stalled", kGood);
    Build(server.url("/stall"));  // the fixture's client gives up after 3 s
    ASSERT_TRUE(Until([&] { return server.stalled_requests() > 0; }, 5.0f, true));
    ASSERT_TRUE(Until([&] { return Count("config_failed") > 0; }, 30.0f, true));
    EXPECT_FALSE(ads->isShowAds);
    // From here the same address answers with the good page, so a retry can succeed without a new
    // Build.
    server.release();
    ASSERT_TRUE(Until([&] { return Count("config_applied") > 0; }, 30.0f, true)) << "a later pass of the watch";
    EXPECT_TRUE(ads->isShowAds);
}

TEST_F(Remote_Config, FramesKeepSteppingOnePerTickWhileTheServerStalls) {
    server.page("stalled", kGood);
    Build(server.url("/stall"));
    // Frames are counted only once the server is holding the request, otherwise the loop could run
    // before the download had begun.
    ASSERT_TRUE(Until([&] { return server.stalled_requests() > 0; }, 5.0f, true));
    const long frame0 = engine::Time::frame_count();
    const double t0 = engine::Time::unscaled_time();
    // Ten seconds of the test's clock while the server holds its answer. A frame that waited on
    // the network would hang here until the server's own limit and then see the answer early.
    for (int i = 1; i <= 600; ++i) {
        engine.step(kFrame);
        ASSERT_EQ(engine::Time::frame_count() - frame0, i);
    }
    // 600 frames of 1/60 s make 10 s, and the small tolerance takes up the rounding of the float
    // frame time.
    EXPECT_NEAR(engine::Time::unscaled_time() - t0, 10.0, 1e-3);
    EXPECT_EQ(Count("config_applied") + Count("config_failed"), 0) << "still waiting, and the game ran";
    // Lets the held request finish before the fixture is taken down.
    server.release();
}

TEST_F(Remote_Config, OfflineAtStartFetchesNothingUntilTheNetworkIsBack) {
    server.page("config", kGood);
    reach.set_forced(false);
    Build(server.page_url("config"));
    Seconds(10.0f);
    EXPECT_EQ(Count("config_request"), 0);
    EXPECT_GE(Count("ads_offline"), 1);
    EXPECT_FALSE(ads->isShowAds);
    reach.set_forced(true);
    ASSERT_TRUE(Until([&] { return Count("config_applied") > 0; }, 5.0f, true)) << "the 2-s offline poll notices";
    // Exactly one request shows that the polls made while offline queued nothing up for the
    // return.
    EXPECT_EQ(Count("config_request"), 1);
    EXPECT_TRUE(ads->isShowAds);
}

TEST_F(Remote_Config, LosingTheNetworkDropsTheBannerAndComingBackRequestsEverythingAgain) {
    server.page("config", kGood);
    Build(server.page_url("config"));
    ASSERT_TRUE(Configured());
    // The banner has to be on screen first, so that its later absence proves it was removed.
    ASSERT_TRUE(Until([&] { return ads->bannerView && ads->bannerView->is_visible(); }, 3.0f));
    reach.set_forced(false);
    Seconds(15.5f);
    EXPECT_EQ(ads->bannerView, nullptr);
    EXPECT_FALSE(ads->isShowAds);
    EXPECT_EQ(engine.scene().find("Ad_Banner"), nullptr);
    // The counts are taken after the loss and before the return, so the plus one below belongs to
    // the reconnection alone.
    const int inter = Count("interstitial_load"), rewarded = Count("rewarded_load");
    reach.set_forced(true);
    // The earlier configuration isn't reused: coming back downloads and applies it a second time,
    // and that starts the ad requests again.
    ASSERT_TRUE(Until([&] { return Count("config_applied") == 2; }, 5.0f, true));
    EXPECT_EQ(Count("interstitial_load"), inter + 1);
    EXPECT_EQ(Count("rewarded_load"), rewarded + 1);
    EXPECT_TRUE(ads->bannerView != nullptr);
}

}  // namespace
}  // namespace ads_test
