// The desktop's placeholder ad network: fill, latency, offline loads, the screens a player sees
// and the events they send, on a manual clock.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/Reachability.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalAdScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using engine::AdError;
using engine::LocalAdNetwork;
using engine::LocalAdScreen;

// Sixty of these frames make one second of the manual clock, so frame counts convert directly: 30
// frames are 0.5 s and 90 are 1.5 s.
constexpr float kFrame = 1.0f / 60.0f;

// A test calls Make first, keeps the ad or banner it asks for, and then steps the engine by frames
// or seconds, because loads are answered and events delivered while frames run. The screen is read
// back through the scene and the UI system, as a player would see it.
class Local_Ads : public ::testing::Test {
protected:
    engine::Engine engine;
    // Null until Make runs, and afterwards it points at the network added to the engine, so it is
    // good only as long as the engine is.
    LocalAdNetwork* net = nullptr;

    // Connectivity is forced on before the network is added, so a load can fail only through the
    // fill until a test forces it off. The settings come by value, which leaves the caller's copy
    // free to build a second network.
    void Make(LocalAdNetwork::Settings s = {}) {
        engine.add<engine::Reachability>().set_forced(true);
        engine.add<engine::ui::UiSystem>();
        net = &engine.add<LocalAdNetwork>(std::move(s));
    }
    void Step(int frames = 1) { engine.run_frames(frames, kFrame); }
    void Seconds(float s) { engine.run_seconds(s, kFrame); }

    engine::GameObject* Find(const char* name) { return engine.scene().find(name); }
    // False when no screen has the button and also when the button exists but is inactive, as it
    // is during an interstitial's countdown.
    bool Close_Visible() {
        auto* b = engine::ui::UiSystem::find_button(LocalAdScreen::kCloseButton);
        return b && b->game_object().active_in_hierarchy();
    }
    // Gives an empty string when no ad screen is up or the object carries no text, so a wrong
    // state shows as a failed comparison and not as a null access.
    std::string Status() {
        auto* go = Find("Ad_Status");
        auto* t = go ? go->get_component<engine::ui::Text>() : nullptr;
        return t ? t->text : "";
    }

    // The callback writes through a reference to the local pointer, so the one second of frames
    // has to outlast the load's latency. A failed load leaves the result null, which is why
    // callers assert on it first.
    std::shared_ptr<engine::InterstitialAd> Load_Interstitial() {
        std::shared_ptr<engine::InterstitialAd> ad;
        net->load_interstitial("unit", [&](auto a, auto) { ad = a; });
        Seconds(1.0f);
        return ad;
    }
};

// The outcomes of n loads, true for a filled one. A network outside the engine is stepped here.
std::vector<bool> Fill_Run(LocalAdNetwork& net, engine::Engine& engine, int n, bool step_it = false) {
    // Entries are added in the order the answers arrive, not the order of the requests, and that
    // order is part of what the two seeded runs are compared on.
    std::vector<bool> filled;
    for (int i = 0; i < n; ++i)
        net.load_interstitial("unit", [&](auto ad, std::optional<AdError> e) { filled.push_back(ad && !e); });
    // One second of frames has to bring every answer, since the callbacks hold a reference to the
    // local vector. The size check in the caller shows whether all n came.
    for (int f = 0; f < 60; ++f) {
        engine.step(kFrame);
        if (step_it) net.input_step();
    }
    return filled;
}

// With a fill of 0.5, 200 loads should give about 100 filled ones. The standard deviation is near
// 7, so the limits of 70 and 130 lie more than four deviations away, while a fill that is ignored
// would give 0 or 200 and fail.
TEST_F(Local_Ads, FillDecidesHowManyLoadsFindAnAdAndTheSeedRepeatsTheRun) {
    LocalAdNetwork::Settings s;
    s.fill = 0.5f;
    s.seed = 42;
    Make(s);
    const auto first = Fill_Run(*net, engine, 200);
    ASSERT_EQ(first.size(), 200u);
    const auto filled = std::count(first.begin(), first.end(), true);
    EXPECT_GT(filled, 70);
    EXPECT_LT(filled, 130);

    // Built from the same settings but not added to the engine, so nothing steps it unless
    // Fill_Run is told to, hence the true in the next call.
    LocalAdNetwork again(s);
    const auto second = Fill_Run(again, engine, 200, true);
    EXPECT_EQ(first, second) << "the same seed gives the same outcomes";
}

TEST_F(Local_Ads, NoFillAndOfflineLoadsFailWithTheirCodes) {
    LocalAdNetwork::Settings s;
    s.fill = 0.0f;
    Make(s);
    std::optional<AdError> error;
    net->load_rewarded("unit", [&](auto, std::optional<AdError> e) { error = e; });
    Seconds(1.0f);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, 3);

    // The fill is still 0 here, so a code of 2 shows that being offline is reported ahead of
    // having no ad. The old error is cleared so that the next assertion can't pass on the first
    // load's answer.
    engine.get<engine::Reachability>()->set_forced(false);
    error.reset();
    net->load_interstitial("unit", [&](auto, std::optional<AdError> e) { error = e; });
    Seconds(1.0f);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, 2);
}

// The actual delay varies between half and one and a half times the setting: for 1 s that is 0.5 s
// to 1.5 s, or 30 to 90 frames, with one frame more allowed for rounding. The limit of 200 ends
// the loop if no answer comes.
TEST_F(Local_Ads, ALoadAnswersWithinItsLatencyAndNeverDuringTheCall) {
    LocalAdNetwork::Settings s;
    s.latency = 1.0f;
    Make(s);
    int frames = 0;
    bool answered = false;
    net->load_interstitial("unit", [&](auto, auto) { answered = true; });
    EXPECT_FALSE(answered);
    while (!answered && frames < 200) {
        Step();
        ++frames;
    }
    EXPECT_GE(frames, 30) << "at least half the latency";
    EXPECT_LE(frames, 91) << "at most one and a half times the latency";
}

TEST_F(Local_Ads, AnInterstitialCoversTheGameAndClosesOnlyAfterFiveSeconds) {
    Make();
    auto ad = Load_Interstitial();
    ASSERT_TRUE(ad);
    EXPECT_TRUE(ad->can_show());
    int opened = 0, closed = 0;
    std::int64_t paid = 0;
    ad->on_opened = [&] { ++opened; };
    ad->on_closed = [&] { ++closed; };
    ad->on_paid = [&](const engine::AdValue& v) { paid += v.value_micros; };
    // The time scale is shared state outside the fixture, so it is set to a known 1 that the later
    // checks for pause and restore can rely on.
    engine::Time::set_time_scale(1.0f);
    ad->show();
    // The ad is used up as soon as show is called, one frame before the opened and paid events
    // arrive.
    EXPECT_FALSE(ad->can_show());
    Step();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(paid, net->settings().paid_micros);
    EXPECT_EQ(net->full_screen_showing(), 1);
    EXPECT_EQ(engine::Time::time_scale(), 0.0f) << "the game is paused under the ad";
    EXPECT_EQ(Status(), "Close in 5");
    EXPECT_FALSE(Close_Visible());
    // About 4.52 s have now run, counting the earlier single step, and the 0.48 s left are rounded
    // up to "Close in 1". The countdown moves although the time scale is 0, so it can't depend on
    // scaled time.
    Seconds(4.5f);
    EXPECT_FALSE(Close_Visible());
    EXPECT_EQ(Status(), "Close in 1");
    Seconds(0.6f);
    ASSERT_TRUE(Close_Visible());
    EXPECT_TRUE(engine::ui::UiSystem::click(LocalAdScreen::kCloseButton));
    EXPECT_EQ(closed, 0) << "closed arrives in a later frame";
    Step(2);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(net->full_screen_showing(), 0);
    EXPECT_EQ(engine::Time::time_scale(), 1.0f);
    EXPECT_EQ(Find("Ad_Interstitial"), nullptr);
}

// The close button is there from the first frame, so the reward hangs on the countdown and not on
// closing. Watching 5.1 s passes the 5 s mark, while 2 s leave about 2.98 s, shown as "Reward in
// 3", and closing then pays nothing.
TEST_F(Local_Ads, ARewardedVideoPaysAfterItsCountdownAndNothingWhenClosedEarly) {
    Make();
    for (const bool watch : {true, false}) {
        std::shared_ptr<engine::RewardedAd> ad;
        net->load_rewarded("unit", [&](auto a, auto) { ad = a; });
        Seconds(1.0f);
        ASSERT_TRUE(ad);
        int rewards = 0, closed = 0;
        ad->on_closed = [&] { ++closed; };
        ad->show([&](const engine::AdReward& r) {
            ++rewards;
            EXPECT_EQ(r.type, "coins");
        });
        Step();
        EXPECT_EQ(Status(), "Reward in 5");
        EXPECT_TRUE(Close_Visible()) << "a rewarded video can always be closed";
        Seconds(watch ? 5.1f : 2.0f);
        EXPECT_EQ(Status(), watch ? "Reward granted" : "Reward in 3");
        EXPECT_TRUE(engine::ui::UiSystem::click(LocalAdScreen::kCloseButton));
        Step(2);
        EXPECT_EQ(rewards, watch ? 1 : 0) << (watch ? "watched" : "closed early");
        EXPECT_EQ(closed, 1);
    }
}

// A second show of a used ad is reported through on_failed_to_open exactly once, whereas showing a
// destroyed ad is silent: destroy ends its events, failures included.
TEST_F(Local_Ads, ShowingAnAdTwiceOrAfterDestroyFailsToOpen) {
    Make();
    auto ad = Load_Interstitial();
    ASSERT_TRUE(ad);
    std::vector<std::string> failures;
    ad->on_failed_to_open = [&](const AdError& e) { failures.push_back(e.message); };
    ad->show();
    Step();
    ad->show();
    Step();
    ASSERT_EQ(failures.size(), 1u);
    auto other = Load_Interstitial();
    int events = 0;
    other->on_failed_to_open = [&](const AdError&) { ++events; };
    other->destroy();
    EXPECT_FALSE(other->can_show());
    other->show();
    Step();
    EXPECT_EQ(events, 0) << "a destroyed ad sends nothing";
}

// The banner needs no call to show after loading. Its lower edge sits at y 0, so y grows upwards,
// and the 1080 units are the full width of the UI.
TEST_F(Local_Ads, ABannerShowsItselfAtTheBottomOnceLoadedAndHidesAndGoes) {
    Make();
    auto banner = net->create_banner("unit", engine::BannerSize::Smart, engine::AdPosition::Bottom);
    int loaded = 0;
    std::int64_t paid = 0;
    banner->on_loaded = [&] { ++loaded; };
    banner->on_paid = [&](const engine::AdValue& v) { paid = v.value_micros; };
    EXPECT_FALSE(banner->is_visible());
    banner->load();
    Seconds(1.0f);
    EXPECT_EQ(loaded, 1);
    EXPECT_GT(paid, 0);
    ASSERT_TRUE(banner->is_visible());
    auto* strip = Find("Ad_Banner");
    ASSERT_NE(strip, nullptr);
    const auto rect = engine::ui::RectTransform::rect_of(*strip);
    EXPECT_NEAR(rect.min.y, 0.0f, 0.5f) << "on the bottom edge";
    EXPECT_NEAR(rect.max.x - rect.min.x, 1080.0f, 0.5f) << "a smart banner takes the whole width";
    banner->hide();
    EXPECT_FALSE(banner->is_visible());
    EXPECT_EQ(Find("Ad_Banner"), nullptr);
    // Showing after hide brings the strip back without another load.
    banner->show();
    EXPECT_TRUE(banner->is_visible());
    banner->destroy();
    Step();
    EXPECT_EQ(engine.scene().find("Ad_Banner"), nullptr);
    EXPECT_FALSE(banner->is_visible());
}

TEST_F(Local_Ads, InitializeCompletesInALaterFrame) {
    Make();
    bool done = false;
    net->initialize([&] { done = true; });
    EXPECT_FALSE(done);
    Seconds(0.5f);
    EXPECT_TRUE(done);
    EXPECT_TRUE(net->initialized());
}

TEST_F(Local_Ads, TheAppOpenSplashSaysWelcomeAtLaunchAndWelcomeBackOnlyAfterTheAppWasAway) {
    Make();
    auto show_app_open = [&] {
        std::shared_ptr<engine::AppOpenAd> ad;
        net->load_app_open("unit", [&](auto a, auto) { ad = a; });
        Seconds(1.0f);
        // A fatal assertion can't be used in a lambda that returns a value, so a missing ad is
        // only recorded here and the guards below keep the null pointer from being used.
        EXPECT_TRUE(ad) << "a splash loads";
        if (ad) ad->show();
        Step();
        // The text is copied while the splash is still up, because closing it takes the status
        // object away.
        const std::string status = Status();
        if (ad) engine::ui::UiSystem::click(LocalAdScreen::kCloseButton);
        Step(2);
        return status;
    };
    EXPECT_EQ(show_app_open(), "Welcome") << "the first splash of a run greets a player who may be new";
    net->simulate_app_state(engine::AppState::Foreground);
    EXPECT_EQ(show_app_open(), "Welcome") << "gaining the focus at launch is no return";
    // Only a Background followed by a Foreground counts as a return. The lone Foreground above
    // changed nothing.
    net->simulate_app_state(engine::AppState::Background);
    net->simulate_app_state(engine::AppState::Foreground);
    EXPECT_EQ(show_app_open(), "Welcome back");
}

// Three changes are simulated but two are recorded, because the listener is removed by its id
// before the last one.
TEST_F(Local_Ads, AppStateChangesReachTheListeners) {
    Make();
    std::vector<engine::AppState> seen;
    const int id = net->add_app_state_listener([&](engine::AppState s) { seen.push_back(s); });
    net->simulate_app_state(engine::AppState::Background);
    net->simulate_app_state(engine::AppState::Foreground);
    net->remove_app_state_listener(id);
    net->simulate_app_state(engine::AppState::Background);
    EXPECT_EQ(seen, (std::vector<engine::AppState>{engine::AppState::Background, engine::AppState::Foreground}));
}

}  // namespace
