// The numbers the screens show: world card bars, the loading bars' texts and their rounding.
#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/ui/Item_UI_Map.h"
#include "game/ui/UISlider.h"
#include "game/ui/UiSlideLoadingToGame.h"

// Tables of inputs and expected results pin down the rules that turn a level or a loading value
// into a bar length or a text, and the last two tests run the two loading bars on small canvases.
// The start-up bar counts from 0 to 1 and cuts the percentage off; the in-game bar counts from 0
// to 100 and rounds it. For a world card the bar is (level + 1) / levels from level 1 on, so level
// 1 of 8 gives 2 / 8 = 0.25.
TEST(Screen_Rules, WorldCardBarIsEmptyBeforeTheSecondCheckpointThenCountsLevelsReached) {
    const struct {
        int level, max;
        float bar;
    } cases[] = {
        {-1, 8, 0.0f},      // the start of the world: empty, never negative
        {0, 8, 0.0f},       // first checkpoint: the count says 1 but the bar waits
        {1, 8, 0.25f},      // from here bar and count agree
        {7, 8, 1.0f},       // the last level: full
        {8, 8, 1.125f},     // skipped past the end: the bar clamps it
        {3, 0, 0.0f},       // a world without levels
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Item_UI_Map::Progress_Value(c.level, c.max), c.bar) << c.level << " of " << c.max;
}

TEST(Screen_Rules, InGameLoadingRoundsHalvesToTheEvenNeighbour) {
    const struct {
        // On the scale of 0 to 100. The halves are exact in binary, so these are true ties: 1.5
        // and 2.5 both give 2.
        float value;
        int shown;
    } cases[] = {{0.0f, 0}, {0.4f, 0}, {0.5f, 0}, {0.6f, 1}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {12.5f, 12}, {99.5f, 100}, {100.0f, 100}};
    for (const auto& c : cases) {
        EXPECT_EQ(UiSlideLoadingToGame::Round_Half_Even(c.value), c.shown) << c.value;
        EXPECT_EQ(UiSlideLoadingToGame::Text_For(c.value), "Loading..." + std::to_string(c.shown) + "%") << c.value;
    }
}

TEST(Screen_Rules, StartUpLoadingShowsTheIntegerPartOfThePercentage) {
    const struct {
        // 0.29f is stored a little below 0.29, so a plain cut of the exact product would show 28;
        // the row expects 29.
        float value;
        const char* text;
    } cases[] = {{0.0f, "Loading...0%"},   {0.07f, "Loading...7%"},   {0.29f, "Loading...29%"},
                 {0.755f, "Loading...75%"}, {0.99f, "Loading...99%"}, {1.0f, "Loading...100%"}};
    for (const auto& c : cases) EXPECT_EQ(UISlider::Text_For(c.value), c.text) << c.value;

    engine::Engine e;
    engine::GameObject& canvas = engine::ui::UiBuilder::canvas(e.scene(), "Canvas");
    auto& slider = canvas.add_component<UISlider>();
    slider.m_Slider = engine::ui::UiBuilder::slider(canvas, "Bar", {}, {}, {}).get_component<engine::ui::Slider>();
    slider.txt_Load = engine::ui::UiBuilder::text(canvas, "Txt", {}, "").get_component<engine::ui::Text>();
    // The start text carries no figure, unlike Text_For(0).
    slider.SetSliderStart();
    EXPECT_EQ(slider.txt_Load->text, "Loading...");
    EXPECT_EQ(slider.m_Slider->value(), 0.0f);
    slider.SetSliderPencent(0.99f);
    EXPECT_EQ(slider.txt_Load->text, "Loading...99%");
    slider.SetSliderEnd();
    EXPECT_EQ(slider.txt_Load->text, "Loading...100%");
    EXPECT_EQ(slider.m_Slider->value(), 1.0f);
}

TEST(Screen_Rules, InGameBarRunsOneAndAHalfSecondsEasedInAndOut) {
    engine::Engine e;
    engine::GameObject& canvas = engine::ui::UiBuilder::canvas(e.scene(), "Canvas");
    engine::GameObject& screen = engine::ui::UiBuilder::panel(canvas, "Loading", {});
    screen.set_active(false);
    auto& bar = screen.add_component<UiSlideLoadingToGame>();
    bar.imageSlider = engine::ui::UiBuilder::slider(screen, "Bar", {}, {}, {}).get_component<engine::ui::Slider>();
    bar.txt_Load = engine::ui::UiBuilder::text(screen, "Txt", {}, "").get_component<engine::ui::Text>();
    bar.m_Obj_Ads = &engine::ui::UiBuilder::panel(canvas, "Ads", {});

    // The parts are assigned while the screen is inactive, because switching it on already hides
    // the ad panel. That panel hangs on the canvas and not on the screen, so its own flag tells
    // its state.
    screen.set_active(true);
    EXPECT_FALSE(bar.m_Obj_Ads->active_self()) << "hidden while the bar runs";
    int done = 0;
    bar.Loading([&] { ++done; });
    EXPECT_EQ(bar.txt_Load->text, "Loading...0%");
    e.run_seconds(0.75f, 1.0f / 60.0f);
    EXPECT_NEAR(bar.currentValue, 50.0f, 1.5f) << "half way in time is half way with in-out easing";
    EXPECT_NEAR(bar.imageSlider->value(), bar.currentValue / 100.0f, 1e-5f);
    // 0.75 + 0.8 is 1.55 seconds, just past the bar's end.
    e.run_seconds(0.8f, 1.0f / 60.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(bar.txt_Load->text, "Loading...100%");
    screen.set_active(false);
    EXPECT_TRUE(bar.m_Obj_Ads->active_self());
}
