// The start-up loading screen: random steps, the app-open advertisement at three quarters, the
// ad-free build, and the root object's loading flag.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/Ads_Controller.h"
#include "game/foundation/RootManager.h"
#include "game/ui/UILoadManager.h"
#include "game/ui/UISlider.h"

namespace {

// UILoadManager is run frame by frame, in some tests against App_Open_Ads, a scheduler that counts
// requests, and Run collects the bar's values until the screen hides. Build creates the root, the
// screen and, if wanted, the bar. The tests install a scheduler before Build and set the root's
// switch after it, before the first frame. The seed makes the random steps repeat from run to run.
constexpr float kFrame = 1.0f / 60.0f;

class App_Open_Ads : public Ads_Scheduler {
public:
    // Showing the ad does not clear held, so a second request would be counted too.
    bool held = false;
    int shown = 0;
    int loads = 0;
    void Show_Intertital_V2(std::function<void(bool)> done) override { done(false); }
    void ShowVideoReward(std::function<void(bool)> done) override { done(false); }
    bool IsAdAvailable() const override { return held; }
    void Show_Ad_Open_If_Available() override { ++shown; }
    void Load_Ad_App_Open() override { ++loads; }
};

struct Start_Loading : ::testing::Test {
    engine::Engine e;
    RootManager* root = nullptr;
    engine::GameObject* screen = nullptr;
    UILoadManager* loading = nullptr;
    UISlider* slider = nullptr;
    App_Open_Ads ads;

    void SetUp() override { engine::Random::seed(11); }
    // The scheduler is held statically while ads belongs to the fixture, so the link is cut before
    // ads is destroyed.
    void TearDown() override { Ads_Controller::Set_Scheduler(nullptr); }

    void Build(bool with_slider = true) {
        root = &e.scene().create("RootManager").add_component<RootManager>();
        engine::GameObject& canvas = engine::ui::UiBuilder::canvas(e.scene(), "Canvas");
        screen = &engine::ui::UiBuilder::panel(canvas, "UI_Loading_Start", {});
        if (with_slider) {
            slider = &screen->add_component<UISlider>();
            slider->m_Slider = engine::ui::UiBuilder::slider(*screen, "Bar", {}, {}, {}).get_component<engine::ui::Slider>();
            slider->txt_Load = engine::ui::UiBuilder::text(*screen, "Txt", {}, "").get_component<engine::ui::Text>();
        }
        loading = &screen->add_component<UILoadManager>();
        loading->uISlider = slider;
    }

    // The bar's values, one per step, until the screen hides itself (or time runs out).
    std::vector<float> Run(float max_seconds = 40.0f) {
        std::vector<float> steps;
        for (int i = 0; i < static_cast<int>(max_seconds / kFrame) && screen->active_self(); ++i) {
            e.step(kFrame);
            if (!slider) continue;
            const float v = slider->m_Slider->value();
            // The flag is checked again after the step, so the value set in the frame that hides
            // the screen is left out and steps.back() is the last value seen while loading.
            if (screen->active_self() && (steps.empty() || steps.back() != v)) steps.push_back(v);
        }
        return steps;
    }
};

TEST_F(Start_Loading, RandomStepsFillTheBarThenTheScreenHidesAndClearsTheFlag) {
    Build();
    e.step(kFrame);
    EXPECT_TRUE(root->Get_Is_Loading_Start_Game());
    EXPECT_EQ(slider->txt_Load->text.rfind("Loading...", 0), 0u);
    const std::vector<float> steps = Run();
    ASSERT_FALSE(screen->active_self()) << "the screen hides itself";
    ASSERT_GE(steps.size(), 6u) << "0.9 takes at least six steps of at most 0.15";
    // The other end of the range: 0.9 / 0.05 is 18 steps.
    EXPECT_LE(steps.size(), 18u);
    float before = 0.0f;
    for (float v : steps) {
        EXPECT_GE(v - before, 0.05f - 1e-5f);
        EXPECT_LE(v - before, 0.15f + 1e-5f);
        before = v;
    }
    EXPECT_GE(steps.back(), 0.9f);
    // At least six steps are asserted above, so size() - 2 is in range.
    EXPECT_LT(steps[steps.size() - 2], 0.9f) << "it stops at the first step past 0.9";
    EXPECT_EQ(slider->txt_Load->text, "Loading...100%");
    EXPECT_EQ(slider->m_Slider->value(), 1.0f);
    EXPECT_FALSE(root->Get_Is_Loading_Start_Game());
}

TEST_F(Start_Loading, TheAdFreeBuildJumpsToNinetyNineAtThreeQuarters) {
    Build();
    root->m_Is_Build_V001 = true;
    const std::vector<float> steps = Run();
    ASSERT_FALSE(steps.empty());
    // A sum past 0.75, say 0.70 + 0.08 = 0.78, is replaced by 0.99, so no value between the two is
    // recorded.
    EXPECT_FLOAT_EQ(steps.back(), 0.99f);
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) EXPECT_LT(steps[i], 0.75f);
    EXPECT_TRUE(loading->isShowADLoading);
}

TEST_F(Start_Loading, AHeldAppOpenAdIsShownAtThreeQuartersAndTheBarJumps) {
    Ads_Controller::Set_Scheduler(&ads);
    ads.held = true;
    Build();
    const std::vector<float> steps = Run();
    EXPECT_EQ(ads.shown, 1);
    EXPECT_EQ(ads.loads, 0);
    EXPECT_FLOAT_EQ(steps.back(), 0.99f);
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) EXPECT_LT(steps[i], 0.75f);
}

TEST_F(Start_Loading, WithoutAnAppOpenAdAtMostThreeLoadsAreAskedFor) {
    Ads_Controller::Set_Scheduler(&ads);
    Build();
    const std::vector<float> steps = Run();
    int past = 0;
    for (float v : steps)
        if (v >= 0.75f) ++past;
    EXPECT_EQ(loading->count_AOA, past) << "every step from three quarters on counts";
    // Steps at 0.76, 0.83 and 0.92 ask three times; at 0.75, 0.80, 0.85 and 0.90 the count reaches
    // 4 and the loads stay at 3.
    EXPECT_EQ(ads.loads, std::min(past, 3));
    EXPECT_EQ(ads.shown, 0);
    EXPECT_FALSE(screen->active_self());
}

TEST_F(Start_Loading, WithoutItsBarTheScreenStaysAndTheFlagStaysSet) {
    // uISlider stays null here, and the frames still have to run without it.
    Build(false);
    e.run_seconds(20.0f, kFrame);
    EXPECT_TRUE(screen->active_self());
    EXPECT_TRUE(root->Get_Is_Loading_Start_Game());
}

}  // namespace
