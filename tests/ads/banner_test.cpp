// The banner: sizes, the 15-s renewal, Show_Banner, failures, the revenue flag and the home
// screen's three attempts to push it on screen.
#include "ads/Ads_Fixture.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/Check_Load_Banner.h"

namespace ads_test {
namespace {

// AdManager's banner logic runs here against a local ad network in simulated time, and the tests
// count the traced requests, destroys and failures. Config supplies a small configuration in which
// only the banner type varies, and Build_Configured brings it in the way the game would receive
// it. Two tests build an engine for each case and fill the model by hand, so no download is
// involved. Network settings such as fill, latency and paid value are chosen before the build.
std::string Config(int type_banner) {
    return "{\"is_show_android_admob_ads\":1,\"is_show_banner_admob\":1,\"type_banner\":" + std::to_string(type_banner) +
           ",\"type_ads\":0}";
}

// Adds nothing to the shared fixture; it only gives these tests their own suite name.
class Banner : public Ads {};

TEST_F(Banner, TheSizeFollowsTypeBanner) {
    const std::pair<int, const char*> cases[] = {{1, "smart"}, {2, "iab_full"}, {3, "standard"}, {0, "standard"}};
    for (auto [type, size] : cases) {
        // Emptied for each case, so that the count of one and the first event below belong to this
        // size.
        trace.clear();
        ads = nullptr;
        engine::Engine e;
        Capture_Trace();
        e.add<engine::Reachability>().set_forced(true);
        e.add<engine::PreferenceStore>();
        auto& a = e.scene().create("AdManager").add_component<AdManager>();
        a.isShowAds = true;
        a.modelAdmob = ModelAdmob::Default();
        // The type has to be in the model before the request, because the size is chosen when the
        // banner is requested. Type 0 has no size of its own and gets the standard one, like 3.
        a.modelAdmob->type_banner = type;
        e.add<engine::LocalAdNetwork>();
        a.DelayRequestRequestBanner();
        ASSERT_EQ(Count("banner_request"), 1);
        EXPECT_EQ(Events("banner_request")[0]["size"], size) << type;
    }
}

TEST_F(Banner, EveryOnlinePassOfTheWatchRenewsItUntilShowBanner) {
    Build_Configured(Config(1));
    ASSERT_TRUE(Until([&] { return ads->isLoadingBanner; }, 2.0f));
    // The extra second leaves room for frame rounding after the pass at 45 s. Each of the three
    // renewals destroys the banner before it, so four requests go with three destroys.
    Seconds(46.0f);
    EXPECT_EQ(Count("banner_request"), 4) << "with the configuration, then at 15, 30 and 45 s";
    EXPECT_EQ(Count("banner_destroy"), 3);
    // The renewal at 45 s may still be loading, so the test waits for a loaded view before showing
    // it.
    ASSERT_TRUE(Until([&] { return ads->bannerView && ads->bannerView->is_loaded(); }, 2.0f));
    ads->Show_Banner();
    EXPECT_TRUE(ads->isLoadedBanner);
    // Two more passes of the 15-s watch fall into this time and would bring the count to 6 if
    // renewal went on.
    Seconds(31.0f);
    EXPECT_EQ(Count("banner_request"), 4) << "a shown banner is kept";
    // Clearing the loaded flag hands the banner back to the watch, and the next pass renews it.
    ads->ResetIsLoadedBanner();
    Seconds(15.0f);
    EXPECT_EQ(Count("banner_request"), 5);
}

TEST_F(Banner, APaidValueMarksSuccessAndZeroDoesNot) {
    for (std::int64_t micros : {0, 1500}) {
        network.paid_micros = micros;
        engine::Engine e;
        e.add<engine::Reachability>().set_forced(true);
        e.add<engine::PreferenceStore>();
        e.add<engine::LocalAdNetwork>(network);
        auto& a = e.scene().create("AdManager").add_component<AdManager>();
        a.android_banner_ads = "banner-unit";
        a.isShowAds = true;
        a.modelAdmob = ModelAdmob::Default();
        a.DelayRequestRequestBanner();
        e.run_seconds(1.0f, kFrame);
        // The banner request succeeds with either value, so only the revenue decides the flag
        // checked next.
        EXPECT_TRUE(a.isLoadingBanner);
        EXPECT_EQ(a.Get_Is_Show_Banner_Success(), micros > 0) << micros;
    }
}

TEST_F(Banner, FailuresAreRequestedAgainThreeTimesAtOnceThenEveryFiveSeconds) {
    // No fill makes every load fail, and no latency lets the first four failures fit into one
    // second.
    network.fill = 0.0f;
    network.latency = 0.0f;
    Build_Configured(Config(1));
    Seconds(1.0f);
    EXPECT_EQ(Count("banner_load_failed"), 4);
    EXPECT_EQ(Count("banner_request"), 4) << "the first and three immediate re-requests";
    EXPECT_FALSE(ads->isLoadingBanner);
    Seconds(5.0f);
    EXPECT_EQ(Count("banner_request"), 5) << "the 5-s check asks again";
}

TEST_F(Banner, OfflineTheForcedShowHidesIt) {
    Build_Configured(Config(1));
    ASSERT_TRUE(Until([&] { return ads->bannerView && ads->bannerView->is_visible(); }, 2.0f));
    // The banner is already on screen when the network goes, so it is the forced show that hides
    // it and not a failed load.
    reach.set_forced(false);
    Ads_Controller::Force_Show_Banner();
    EXPECT_FALSE(ads->bannerView->is_visible());
    reach.set_forced(true);
    Ads_Controller::Force_Show_Banner();
    EXPECT_TRUE(ads->bannerView->is_visible());
    auto* strip = engine.scene().find("Ad_Banner");
    ASSERT_NE(strip, nullptr);
    EXPECT_NEAR(engine::ui::RectTransform::rect_of(*strip).min.y, 0.0f, 0.5f) << "at the bottom";
}

TEST_F(Banner, TheHomeScreenTriesThreeTimesWhileNoRevenueComes) {
    network.paid_micros = 0;
    Build_Configured(Config(1));
    auto& home = engine.scene().create("UI_Home").add_component<Check_Load_Banner>();
    Step();
    // A fourth attempt would be due at 15 s, so waiting 20 s shows that the count really stops at
    // three.
    Seconds(20.0f);
    EXPECT_EQ(home.count_Show_Banner_Home, 3) << "at 0, 5 and 10 s";
    EXPECT_FALSE(home.m_Tween_Reload_Call_Banner_Home.is_active());

    // With revenue it stops at the first attempt that finds it.
    ads->m_Is_Load_Banner_Success = true;
    // A direct call starts a new series: the count goes back and ends at 1, not 4.
    home.Show_Banner_Home();
    EXPECT_EQ(home.count_Show_Banner_Home, 1);
    EXPECT_FALSE(home.m_Tween_Reload_Call_Banner_Home.is_active());
}

}  // namespace
}  // namespace ads_test
