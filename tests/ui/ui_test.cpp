/*
 * Checks UI layout and input without a window. Tests build elements with UiBuilder, then play the
 * platform's part by feeding pointer events in window pixels to UiSystem, and look at rectangles,
 * callbacks and log lines. A press goes to the topmost element that accepts it, and later moves
 * and the release are followed by pointer id, so several fingers can act at once. Layout
 * expectations are in canvas units with y up, and the fixture's px converts such a point to the
 * pixels the input calls take. Callbacks write into locals or fixture members that the test reads
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Compares x and y separately, so a failure names the axis that is off. The tolerance absorbs
// float rounding in the scale and anchor arithmetic.
void expect_vec(glm::vec2 got, glm::vec2 want, const std::string& what, float tol = 0.01f) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
}

// Collects log lines for as long as it lives. The sink is set through a static call and captures
// this, so the destructor has to clear it. It clears instead of restoring, so a nested capture
// would silence the outer one.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        Log::set_sink([this](std::string_view s) { lines.emplace_back(s); });
    }
    ~LogCapture() { Log::set_sink({}); }
};

// A UI on a 540 x 960 window (half the reference in pixels).
struct UiFixture : ::testing::Test {
    Engine engine;
    UiSystem& ui = engine.add<UiSystem>();
    GameObject& canvas = UiBuilder::canvas(engine.scene(), "Canvas");
    UiFixture() { ui.set_screen_size({540.0f, 960.0f}); }
    // Canvas point (y up) to window pixels (y down).
    glm::vec2 px(glm::vec2 c) const { return canvas.get_component<Canvas>()->canvas_to_screen(c); }
};

}  // namespace

TEST(CanvasScaling, MatchesWidthOrHeightByAspect) {
    struct Case {
        glm::vec2 screen;
        Canvas::Match match;
        float scale;
        glm::vec2 canvas;
    };
    // Expand takes the smaller of width / 1080 and height / 1920, so the whole reference area fits
    // and the spare axis grows. For 1920 x 1080 that is min(1.78, 0.5625), giving a canvas 1920 /
    // 0.5625 = 3413.33 wide. Height and Width use their own ratio alone and may make the other
    // side smaller than the reference: 1080 / 1.25 = 864. A zero-sized screen falls back to scale
    // 1, which keeps the divisions valid.
    const Case cases[] = {
        {{1080, 1920}, Canvas::Match::Expand, 1.0f, {1080, 1920}},
        {{540, 960}, Canvas::Match::Expand, 0.5f, {1080, 1920}},
        {{1080, 2400}, Canvas::Match::Expand, 1.0f, {1080, 2400}},      // taller phone: more height
        {{1440, 1920}, Canvas::Match::Expand, 1.0f, {1440, 1920}},      // wider: more width
        {{1920, 1080}, Canvas::Match::Expand, 0.5625f, {3413.33f, 1920}},  // landscape desktop
        {{1080, 2400}, Canvas::Match::Height, 1.25f, {864, 1920}},
        {{1440, 1920}, Canvas::Match::Width, 1.3333f, {1080, 1440}},
        {{0, 0}, Canvas::Match::Expand, 1.0f, {1080, 1920}},            // before the window exists
    };
    for (const Case& c : cases) {
        Engine e;
        auto& ui = e.add<UiSystem>();
        ui.set_screen_size(c.screen);
        auto& canvas = *UiBuilder::canvas(e.scene(), "C").get_component<Canvas>();
        canvas.match = c.match;
        const std::string what = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y);
        EXPECT_NEAR(canvas.scale_factor(), c.scale, 1e-3f) << what;
        // The looser tolerance is for expected sizes written with two decimals.
        expect_vec(canvas.size(), c.canvas, what, 0.05f);
    }
}

TEST_F(UiFixture, ScreenPixelsMapToCanvasUnitsWithYUp) {
    auto& c = *canvas.get_component<Canvas>();
    expect_vec(c.screen_to_canvas({0, 0}), {0, 1920}, "top-left");
    expect_vec(c.screen_to_canvas({540, 960}), {1080, 0}, "bottom-right");
    // Pixel (123, 456) is canvas (246, 1008), since 1920 - 2 * 456 = 1008. Going both ways catches
    // a y flip applied in one direction but not in the other.
    expect_vec(c.canvas_to_screen(c.screen_to_canvas({123, 456})), {123, 456}, "round trip");
}

TEST_F(UiFixture, AnchorsPivotAndOffsetsPlaceRectangles) {
    struct Case {
        const char* what;
        RectSpec spec;
        UiRect want;
    };
    // Sets the raw fields for layouts that the at and fill helpers do not cover.
    auto spec = [](glm::vec2 amin, glm::vec2 amax, glm::vec2 pivot, glm::vec2 omin, glm::vec2 omax) {
        RectSpec r;
        r.anchor_min = amin, r.anchor_max = amax, r.pivot = pivot, r.offset_min = omin, r.offset_max = omax;
        return r;
    };
    // An edge is its anchor times the parent size plus its offset. For the top-right corner, (1,
    // 1) gives (1080, 1920), the centre lies 100 units in at (980, 1820), and half the size on
    // both sides makes 930 to 1030 and 1770 to 1870. In fill the second pair is an inset from the
    // right and top, so 30 becomes 1080 - 30 = 1050.
    const Case cases[] = {
        {"centre", RectSpec::at({0.5f, 0.5f}, {0, 0}, {200, 100}), {{440, 910}, {640, 1010}}},
        {"top-right corner", RectSpec::at({1, 1}, {-100, -100}, {100, 100}), {{930, 1770}, {1030, 1870}}},
        {"bottom-left corner", RectSpec::at({0, 0}, {60, 60}, {120, 120}), {{0, 0}, {120, 120}}},
        {"fill with insets", RectSpec::fill({10, 20}, {30, 40}), {{10, 20}, {1050, 1880}}},
        {"top strip", spec({0, 1}, {1, 1}, {0.5f, 1}, {0, -200}, {0, 0}), {{0, 1720}, {1080, 1920}}},
    };
    for (const Case& c : cases) {
        auto& go = UiBuilder::panel(canvas, c.what, c.spec);
        const UiRect r = go.get_component<RectTransform>()->rect();
        expect_vec(r.min, c.want.min, std::string(c.what) + " min");
        expect_vec(r.max, c.want.max, std::string(c.what) + " max");
    }
}

TEST_F(UiFixture, EdgeSettersMoveOneEdgeEach) {
    auto& go = UiBuilder::panel(canvas, "p", RectSpec::fill());
    auto& rt = *go.get_component<RectTransform>();
    // The setters take distances inward from the parent's edge. Offsets point right and up, so
    // right and top are stored negated: 50 from the right is offset_max.x = -50, an edge at 1080 -
    // 50 = 1030.
    rt.set_left(100);
    rt.set_right(50);
    rt.set_top(300);
    rt.set_bottom(20);
    const UiRect r = rt.rect();
    expect_vec(r.min, {100, 20}, "lower-left");
    expect_vec(r.max, {1030, 1620}, "upper-right");
    EXPECT_FLOAT_EQ(rt.offset_min.x, 100);
    EXPECT_FLOAT_EQ(rt.offset_max.x, -50);
    EXPECT_FLOAT_EQ(rt.offset_max.y, -300);
    EXPECT_FLOAT_EQ(rt.offset_min.y, 20);
}

TEST_F(UiFixture, TransformScaleAndPositionCarryToChildren) {
    // A 400 x 200 panel scaled to 0 (an opening animation's first frame) and then 0.5 about its
    // centre; its child fills it, so it shrinks with it.
    auto& panel = UiBuilder::panel(canvas, "panel", RectSpec::at({0.5f, 0.5f}, {0, 0}, {400, 200}));
    auto& child = UiBuilder::panel(panel, "child", RectSpec::fill({0, 0}, {200, 0}));  // left half
    // Zero scale has to give an empty rectangle and leave the layout able to recover when the
    // scale comes back.
    panel.transform().set_local_scale(glm::vec3(0.0f));
    EXPECT_EQ(child.get_component<RectTransform>()->rect().size(), glm::vec2(0.0f));
    // Unscaled, the child spans (340, 860) to (540, 1060). Halving the distances to the panel's
    // centre (540, 960) gives (440, 910) to (540, 1010).
    panel.transform().set_local_scale(glm::vec3(0.5f, 0.5f, 1.0f));
    UiRect r = child.get_component<RectTransform>()->rect();
    expect_vec(r.min, {440, 910}, "scaled child min");
    expect_vec(r.max, {540, 1010}, "scaled child max");
    // The local position shifts the panel in canvas units and is not halved by the panel's own
    // scale: 440 + 100 = 540 and 910 - 50 = 860.
    panel.transform().set_local_position(glm::vec3(100, -50, 0));
    r = child.get_component<RectTransform>()->rect();
    expect_vec(r.min, {540, 860}, "moved child min");

    auto& rt = *child.get_component<RectTransform>();
    // The target is a point on the canvas, so the move has to allow for the parent's 0.5 scale.
    // Adding the plain difference to the child's offsets would carry it just half the way.
    rt.move_center_to({700, 700});
    expect_vec(rt.rect().center(), {700, 700}, "move_center_to under a scaled parent");
}

// Anchors have nothing to resolve against without a canvas above, so the rectangle has no size and
// the call must still return normally.
TEST(RectTransformAlone, OutsideACanvasIsEmpty) {
    Engine e;
    auto& go = e.scene().create("loose");
    auto& rt = go.add_component<RectTransform>();
    EXPECT_EQ(rt.rect().size(), glm::vec2(0.0f));
}

TEST_F(UiFixture, RaycastFindsTopmostFirstAndPointerOverUiNeedsLayerFive) {
    auto& back = UiBuilder::image(canvas, "back", RectSpec::fill(), glm::vec4(1));
    auto& front = UiBuilder::image(canvas, "front", RectSpec::at({0.5f, 0.5f}, {0, 0}, {200, 200}), glm::vec4(1));
    auto& top_canvas = UiBuilder::canvas(engine.scene(), "Overlay", 10);
    UiBuilder::image(top_canvas, "overlay", RectSpec::at({0, 0}, {50, 50}, {100, 100}), glm::vec4(1));
    // Created last but sorted below everything: order comes from sort_order, not creation.
    auto& under_canvas = UiBuilder::canvas(engine.scene(), "Under", -5);
    UiBuilder::image(under_canvas, "under", RectSpec::at({0, 0}, {50, 50}, {100, 100}), glm::vec4(1));

    // Only "front" and "back" cover the centre. The images of the other two canvases sit in the
    // lower-left 100 x 100 corner, which the second raycast probes.
    auto hits = ui.raycast(px({540, 960}));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(&hits[0]->game_object(), &front);
    EXPECT_EQ(&hits[1]->game_object(), &back);
    hits = ui.raycast(px({50, 50}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0]->game_object().name(), "overlay");
    EXPECT_EQ(hits[1]->game_object().name(), "back");
    EXPECT_EQ(hits[2]->game_object().name(), "under");

    struct Case {
        const char* what;
        std::function<void()> setup;
        bool over;
    };
    // Each setup breaks one condition, and the first row leaves them all met to show that the
    // probe point does hit.
    const Case cases[] = {
        {"UI layer", [] {}, true},
        {"not a raycast target", [&] { back.get_component<Image>()->raycast_target = false; }, false},
        {"hidden", [&] { back.set_active(false); }, false},
        {"other layer", [&] { back.set_layer(0); }, false},
        {"disabled graphic", [&] { back.get_component<Image>()->set_enabled(false); }, false},
        {"canvas hidden", [&] { canvas.set_active(false); }, false},
    };
    for (const Case& c : cases) {
        // The rows share the same objects, so whatever an earlier row switched off is restored
        // before the next setup runs.
        back.set_active(true), back.set_layer(Layers::kUI), canvas.set_active(true);
        back.get_component<Image>()->raycast_target = true;
        back.get_component<Image>()->set_enabled(true);
        c.setup();
        // The pointer moves after the setup, so both queries are asked about the changed scene.
        ui.pointer_move(0, px({900, 1500}));  // over "back" only
        EXPECT_EQ(ui.is_pointer_over_ui(), c.over) << c.what;
        // The static form takes no UiSystem yet must agree with the instance the fixture added.
        EXPECT_EQ(UiSystem::pointer_over_ui(), c.over) << c.what;
    }
}

TEST(PointerOverUi, FalseWithoutAUiSystemOrPointer) {
    Engine e;
    // The static query must cope with there being no UiSystem at all, since game code may ask
    // before the UI exists.
    EXPECT_FALSE(UiSystem::pointer_over_ui());
    auto& ui = e.add<UiSystem>();
    auto& c = UiBuilder::canvas(e.scene(), "C");
    // The image covers the whole canvas, so a made-up starting position for the pointer would
    // count as over the UI and fail the check below.
    UiBuilder::image(c, "all", RectSpec::fill(), glm::vec4(1));
    EXPECT_FALSE(ui.is_pointer_over_ui()) << "no pointer has been seen yet";
}

// A click needs the press and the release on the same button. The button covers 390 to 690 by 900
// to 1020 in canvas units, so (600, 980) is still on it and (100, 100) is not.
TEST_F(UiFixture, ButtonClicksOnReleaseOverIt) {
    int clicks = 0;
    auto& go = UiBuilder::button(canvas, "Btn_Play", RectSpec::at({0.5f, 0.5f}, {0, 0}, {300, 120}), "Play",
                                 [&] { ++clicks; });
    auto& b = *go.get_component<Button>();
    auto& img = *go.get_component<Image>();

    EXPECT_TRUE(ui.pointer_down(0, px({540, 960})));
    EXPECT_TRUE(b.is_pressed());
    EXPECT_NE(img.drawn_color(), img.color) << "pressed look";
    ui.pointer_move(0, px({100, 100}));
    EXPECT_FALSE(b.is_pressed()) << "dragged off";
    ui.pointer_up(0, px({100, 100}));
    EXPECT_EQ(clicks, 0) << "released elsewhere: no click";

    ui.pointer_down(0, px({540, 960}));
    // Small drags inside the button are normal for a finger and must not lose the click.
    ui.pointer_move(0, px({600, 980}));
    ui.pointer_up(0, px({600, 980}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(img.drawn_color(), img.color);

    b.set_interactable(false);
    ui.pointer_down(0, px({540, 960}));
    ui.pointer_up(0, px({540, 960}));
    EXPECT_EQ(clicks, 1) << "not interactable";

    b.set_interactable(true);
    // The return value tells the caller whether the UI took the press, so false lets the game use
    // it.
    EXPECT_FALSE(ui.pointer_down(0, px({100, 100}))) << "nothing there";
    ui.pointer_up(0, px({540, 960}));
    EXPECT_EQ(clicks, 1) << "a press that began elsewhere does not click";
}

// Being active at the moment of release decides. Hiding drops the pressed state at once, but the
// press itself is remembered, so a button that is back in time still clicks.
TEST_F(UiFixture, ButtonHiddenWhileHeldDoesNotClick) {
    int clicks = 0;
    auto& go = UiBuilder::button(canvas, "Btn", RectSpec::at({0.5f, 0.5f}, {0, 0}, {300, 120}), "", [&] { ++clicks; });
    ui.pointer_down(0, px({540, 960}));
    go.set_active(false);
    EXPECT_FALSE(go.get_component<Button>()->is_pressed());
    go.set_active(true);
    ui.pointer_up(0, px({540, 960}));
    EXPECT_EQ(clicks, 1) << "shown again under the finger, the release still counts";
    ui.pointer_down(0, px({540, 960}));
    go.set_active(false);
    ui.pointer_up(0, px({540, 960}));
    // The count stays at 1 from the first half, because this time the button was hidden when the
    // finger lifted.
    EXPECT_EQ(clicks, 1);
}

// Lookup by name skips buttons on hidden screens. Both buttons share a name and a place, and B is
// the later sibling, so it is on top until its screen is hidden.
TEST_F(UiFixture, ClickByNameReachesTheActiveTopmostButton) {
    LogCapture log;
    std::vector<std::string> got;
    auto& screen_a = UiBuilder::panel(canvas, "A", RectSpec::fill());
    auto& screen_b = UiBuilder::panel(canvas, "B", RectSpec::fill());
    UiBuilder::button(screen_a, "Btn_Close", RectSpec::at({0.5f, 0.5f}, {0, 0}, {100, 100}), "", [&] { got.push_back("A"); });
    UiBuilder::button(screen_b, "Btn_Close", RectSpec::at({0.5f, 0.5f}, {0, 0}, {100, 100}), "", [&] { got.push_back("B"); });

    EXPECT_TRUE(UiSystem::click("Btn_Close"));
    screen_b.set_active(false);
    EXPECT_TRUE(UiSystem::click("Btn_Close"));
    screen_a.set_active(false);
    EXPECT_FALSE(UiSystem::click("Btn_Close"));
    EXPECT_FALSE(UiSystem::click("Btn_Nothing"));
    EXPECT_EQ(got, (std::vector<std::string>{"B", "A"}));
    // The two failed lookups log one line each and the two successful clicks log nothing. The
    // count is taken before the checks on the loose button add to it.
    EXPECT_EQ(log.lines.size(), 2u);

    auto& loose = engine.scene().create("Btn_Loose");
    loose.add_component<Button>().add_listener([&] { got.push_back("loose"); });
    EXPECT_TRUE(UiSystem::click("Btn_Loose")) << "outside any canvas";
    loose.get_component<Button>()->set_interactable(false);
    EXPECT_FALSE(UiSystem::click("Btn_Loose"));
    EXPECT_EQ(got.back(), "loose");
}

// The order of listeners matters: the throwing one is first, so the rest run only if its exception
// is caught per handler, and the one that clears the list sits before the last.
TEST_F(UiFixture, AFailingHandlerIsLoggedAndTheOthersRun) {
    LogCapture log;
    int after = 0;
    auto& go = UiBuilder::button(canvas, "Btn_X", RectSpec::fill(), "", [] { throw std::runtime_error("boom"); });
    auto& b = *go.get_component<Button>();
    b.add_listener([&] { ++after; });
    // A handler that removes the listeners (a screen tearing itself down) does not upset the click.
    b.add_listener([&] { b.remove_all_listeners(); });
    b.add_listener([&] { ++after; });
    EXPECT_TRUE(UiSystem::click("Btn_X"));
    // Reaching 2 needs the fourth listener to run although the third has just emptied the list, so
    // a click in progress must not depend on the live list.
    EXPECT_EQ(after, 2);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("boom"), std::string::npos);
    // With no listeners left a click still reports success, and the counter stays put.
    EXPECT_TRUE(b.click());
    EXPECT_EQ(after, 2);
}

TEST_F(UiFixture, SliderClampsAndMovesItsFill) {
    auto& go = UiBuilder::slider(canvas, "Progress", RectSpec::at({0.5f, 0.5f}, {0, 0}, {612, 60}),
                                 glm::vec4(0.2f), glm::vec4(0.9f));
    auto& s = *go.get_component<Slider>();
    std::vector<float> told;
    s.on_value_changed = [&](float v) { told.push_back(v); };
    struct Case {
        float in, out;
    };
    // Out-of-range input is clamped, 9 / 8 to 1 for example, and NAN becomes 0 so that it cannot
    // reach the layout through the fill's anchor. The last row repeats the value before it on
    // purpose.
    const Case cases[] = {{0.125f, 0.125f}, {-1.0f, 0.0f}, {9.0f / 8.0f, 1.0f}, {NAN, 0.0f}, {1.0f, 1.0f}, {INFINITY, 1.0f}};
    for (const Case& c : cases) {
        s.set_value(c.in);
        EXPECT_FLOAT_EQ(s.value(), c.out) << c.in;
        EXPECT_FLOAT_EQ(s.fill_rect->anchor_max.x, c.out) << c.in;
    }
    // Six calls give five notifications: INFINITY clamps to 1, which the slider already holds.
    EXPECT_EQ(told, (std::vector<float>{0.125f, 0.0f, 1.0f, 0.0f, 1.0f})) << "only changes are told";

    s.set_value(0.5f);
    const UiRect fill = s.fill_rect->rect();
    EXPECT_NEAR(fill.size().x, 300.0f, 0.01f) << "half of the 600-unit fill area";

    ui.pointer_down(0, px({540 + 153, 960}));
    EXPECT_FLOAT_EQ(s.value(), 0.5f) << "a progress bar does not follow the finger";
    // Ends the first press before draggable changes, so the next press starts fresh.
    ui.pointer_up(0, px({540 + 153, 960}));
    s.draggable = true;
    ui.pointer_down(0, px({540 + 153, 960}));
    // The finger is measured against the whole 612-unit slider and not the 600-unit fill area: its
    // left edge is 540 - 306 = 234, and (693 - 234) / 612 = 0.75.
    EXPECT_NEAR(s.value(), 0.75f, 1e-3f);
    // Past the right edge the held pointer still drives the slider, and the value stops at 1.
    ui.pointer_move(0, px({2000, 960}));
    EXPECT_FLOAT_EQ(s.value(), 1.0f);
    ui.pointer_up(0, px({2000, 960}));
}

struct JoystickFixture : UiFixture {
    // Lower half of the screen is the drag area; the ring rests 300 units in from the lower left.
    GameObject& stick = UiBuilder::joystick(canvas, "Joystick", RectSpec::fill({0, 0}, {0, 960}), 150.0f, {300, 300});
    Joystick& joy = *stick.get_component<Joystick>();
    std::vector<std::string> events;
    // Stick values stay within -1 to 1, so 9 shows that no move has been reported yet.
    glm::vec2 last{9.0f};
    JoystickFixture() {
        // The base fixture has already set the screen and made the canvas, and the stick is built
        // by its member initialiser, so the control exists when the callbacks are attached.
        joy.dead_zone = 0.2f;
        joy.control().on_move_start = [this] { events.push_back("start"); };
        joy.control().on_move = [this](glm::vec2 v) {
            events.push_back("move");
            last = v;
        };
        joy.control().on_move_end = [this] { events.push_back("end"); };
    }
};

TEST_F(JoystickFixture, DragReportsStartMovesWithDeadZoneAndEnd) {
    EXPECT_TRUE(ui.pointer_down(1, px({500, 400})));  // floating: the ring comes to the finger
    expect_vec(joy.background->rect().center(), {500, 400}, "ring under the finger");
    struct Case {
        glm::vec2 finger;  // canvas units from the landing point
        glm::vec2 value;
    };
    // Beyond the dead zone the value is the plain offset over the radius, 75 / 150 = 0.5, and is
    // not rescaled to start from zero at the dead zone's edge. Longer offsets are cut to length 1
    // but keep their direction, so (-300, 300) gives 0.7071 on both axes. The row with -600 puts
    // the finger below the screen, which must not end a held drag.
    const Case cases[] = {
        {{20, 0}, {0, 0}},            // inside the dead zone (0.2 x 150 = 30)
        {{75, 0}, {0.5f, 0}},
        {{0, 150}, {0, 1}},           // up is forward
        {{0, -600}, {0, -1}},         // clamped to the rim
        {{-300, 300}, {-0.7071f, 0.7071f}},
    };
    for (const Case& c : cases) {
        ui.pointer_move(1, px(glm::vec2(500, 400) + c.finger));
        expect_vec(last, c.value, "finger at " + std::to_string(c.finger.x) + "," + std::to_string(c.finger.y), 1e-3f);
    }
    // The knob is drawn at value times radius from the ring's centre: 0.7071 * 150 = 106.07.
    expect_vec(joy.knob->rect().center(), glm::vec2(500, 400) + glm::vec2(-106.07f, 106.07f), "knob on the rim", 0.1f);
    // Release clears the value and sends the floating ring home, wherever the finger ended up.
    ui.pointer_up(1, px({200, 700}));
    EXPECT_EQ(events.front(), "start");
    EXPECT_EQ(events.back(), "end");
    EXPECT_EQ(joy.control().value(), glm::vec2(0.0f));
    expect_vec(joy.background->rect().center(), {300, 300}, "ring back at rest");
    expect_vec(joy.knob->rect().center(), {300, 300}, "knob back at rest");
}

// Events are routed by pointer id. The jump button is a later sibling, so finger 2 lands on it
// even though the joystick's drag area lies underneath.
TEST_F(JoystickFixture, JoystickAndJumpButtonTakeTwoFingers) {
    int jumps = 0;
    UiBuilder::button(canvas, "Btn_Jump", RectSpec::at({1, 0}, {-200, 200}, {250, 250}), "Jump", [&] { ++jumps; });
    ui.pointer_down(1, px({300, 300}));
    ui.pointer_move(1, px({300, 450}));
    EXPECT_TRUE(ui.pointer_down(2, px({880, 200})));  // the button sits over the drag area
    ui.pointer_up(2, px({880, 200}));
    EXPECT_EQ(jumps, 1);
    EXPECT_TRUE(joy.control().is_held()) << "the button press did not steal the joystick";
    expect_vec(joy.control().value(), {0, 1}, "still steering");
    // A second "start" would mean that finger 2 had begun the drag again.
    EXPECT_EQ(std::count(events.begin(), events.end(), "start"), 1);
    ui.pointer_up(1, px({300, 450}));
    EXPECT_EQ(events.back(), "end");
}

TEST_F(JoystickFixture, DisablingUnderTheFingerEndsTheMove) {
    ui.pointer_down(1, px({400, 400}));
    ui.pointer_move(1, px({400, 550}));
    // Disabling has to send the end itself. The game would otherwise keep the last direction,
    // because the release no longer reaches the stick.
    joy.set_enabled(false);
    EXPECT_EQ(events.back(), "end");
    ui.pointer_move(1, px({400, 300}));
    EXPECT_EQ(events.back(), "end") << "no moves after the end";
    EXPECT_FALSE(ui.pointer_down(3, px({400, 1500}))) << "outside the area";
    // Lifts the old finger so that pointer 1 can begin a new press once the stick is enabled
    // again.
    ui.pointer_up(1, px({400, 300}));
    joy.set_enabled(true);
    EXPECT_TRUE(ui.pointer_down(1, px({400, 400})));
    EXPECT_TRUE(joy.control().is_held());
    // Cancelling every pointer also goes through the end callback, so listeners can treat it like
    // a release.
    ui.cancel_all();
    EXPECT_FALSE(joy.control().is_held());
    EXPECT_EQ(events.back(), "end");
}

TEST_F(UiFixture, CancelledOrLostPressesNeverClick) {
    int clicks = 0;
    UiBuilder::button(canvas, "Btn", RectSpec::at({0.5f, 0.5f}, {0, 0}, {300, 120}), "", [&] { ++clicks; });
    const glm::vec2 on = px({540, 960});
    ui.pointer_down(0, on);
    // After a cancel the pointer's release finds no press to complete, even directly over the
    // button. The same must hold for cancel_all with another pointer id.
    ui.cancel(0);
    ui.pointer_up(0, on);
    ui.pointer_down(1, on);
    ui.cancel_all();
    ui.pointer_up(1, on);
    EXPECT_EQ(clicks, 0);
    // A second press without the release of the first (the window missed it) counts once.
    ui.pointer_down(0, on);
    // The new press replaces the stale one for this pointer instead of stacking on it, so one
    // release gives one click.
    ui.pointer_down(0, on);
    ui.pointer_up(0, on);
    EXPECT_EQ(clicks, 1);
    // Pointers that are not numbers are ignored.
    EXPECT_FALSE(ui.pointer_down(0, glm::vec2(NAN, 10.0f)));
    ui.pointer_up(0, glm::vec2(NAN, 10.0f));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, FadeTweensTheAlphaAndDiesWithTheGraphic) {
    auto& bg = UiBuilder::image(canvas, "m_BG", RectSpec::fill(), glm::vec4(0, 0, 0, 0));
    auto& img = *bg.get_component<Image>();
    // Linear easing makes the midpoint predictable. After 12 frames about 0.18 s of the 0.35 s
    // have passed, so alpha is near 0.8 * 0.18 / 0.35 = 0.42, inside the bounds below.
    img.fade_to(0.8f, 0.35f).set_ease(Ease::Linear);
    engine.run_frames(12);  // 0.2 s: the tween starts one frame late
    EXPECT_GT(img.alpha(), 0.3f);
    EXPECT_LT(img.alpha(), 0.6f);
    // By now 32 frames, about 0.53 s, have run, so the fade is over and must rest exactly on its
    // target.
    engine.run_frames(20);
    EXPECT_FLOAT_EQ(img.alpha(), 0.8f);
    EXPECT_EQ(img.color.r, 0.0f) << "only the alpha changes";

    // This fade lasts a full second, so being inactive after 3 frames can only come from losing
    // its graphic. The handle is kept by value because img must not be used once bg is destroyed.
    Tween t = img.fade_to(0.0f, 1.0f);
    engine.scene().destroy(&bg);
    engine.run_frames(3);
    EXPECT_FALSE(t.is_active());
}
