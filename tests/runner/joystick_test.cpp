// The on-screen joystick's logic.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/VirtualJoystick.h"

namespace {
// Drives the on-screen joystick with pointer calls alone, without a world or frames, and checks
// its value, knob position and callbacks. A touch inside the area takes hold for one finger, that
// finger's moves set the value, and lifting it or disabling the joystick ends the hold. Events
// logs the callbacks in order, so a test can check their sequence and that a hold ends just once.
struct Events {
    std::vector<std::string> log;
    std::vector<glm::vec2> moves;
    // The callbacks capture this pointer, so the Events object must stay in place and alive while
    // the joystick can still call them.
    void attach(engine::VirtualJoystick& j) {
        j.on_move_start = [this] { log.push_back("start"); };
        j.on_move = [this](glm::vec2 v) {
            log.push_back("move");
            moves.push_back(v);
        };
        j.on_move_end = [this] { log.push_back("end"); };
    }
};

engine::VirtualJoystick Make(bool floating) {
    engine::VirtualJoystick j;
    j.set_area({{0.0f, 1000.0f}, {540.0f, 1920.0f}});
    j.set_center({270.0f, 1600.0f});
    // With a radius of 100, a drag of 50 pixels is worth 0.5.
    j.set_radius(100.0f);
    j.set_dead_zone(0.1f);
    j.set_floating(floating);
    return j;
}
}  // namespace

TEST(VirtualJoystick, DragValuesAreScaledClampedAndPointForwardWhenDraggedUp) {
    struct Case {
        glm::vec2 drag;  // from where the finger landed, screen pixels (y down)
        glm::vec2 value;
    };
    // Screen y grows downward, so dragging up gives a positive y. Drags beyond the radius are cut
    // to length 1 with their direction kept: (300, -300) becomes about 0.707 on both axes. The
    // drag (5, -5) is about 0.07 of the radius, under the dead zone of 0.1.
    const Case cases[] = {
        {{0, -100}, {0, 1}},          {{0, -50}, {0, 0.5f}},   {{100, 0}, {1, 0}},
        {{-300, 0}, {-1, 0}},         {{0, 400}, {0, -1}},     {{5, -5}, {0, 0}},  // inside the dead zone
        {{300, -300}, {0.70710677f, 0.70710677f}},
    };
    for (const Case& c : cases) {
        auto j = Make(true);
        Events e;
        e.attach(j);
        // A floating joystick measures from this landing point, not from the centre given in Make.
        const glm::vec2 down{200.0f, 1500.0f};
        ASSERT_TRUE(j.pointer_down(3, down));
        j.pointer_move(3, down + c.drag);
        EXPECT_NEAR(j.value().x, c.value.x, 1e-4f) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(j.value().y, c.value.y, 1e-4f) << c.drag.x << "," << c.drag.y;
        EXPECT_LE(glm::length(j.knob_position() - down), 100.0f + 1e-3f) << "the knob stays on the base";
    }
}

TEST(VirtualJoystick, TouchesOutsideTheAreaOrFromOtherFingersAreIgnored) {
    auto j = Make(false);
    Events e;
    e.attach(j);
    EXPECT_FALSE(j.pointer_down(1, {800.0f, 1500.0f}));
    EXPECT_FALSE(j.is_held());
    ASSERT_TRUE(j.pointer_down(1, {270.0f, 1600.0f}));
    EXPECT_FALSE(j.pointer_down(2, {300.0f, 1600.0f})) << "one finger at a time";
    // Finger 2 was refused, so its move and release must leave both the value and finger 1's hold
    // alone.
    j.pointer_move(2, {270.0f, 1000.0f});
    EXPECT_EQ(j.value(), glm::vec2(0.0f));
    j.pointer_up(2, {270.0f, 1000.0f});
    EXPECT_TRUE(j.is_held());
    // A fixed joystick measures from its own centre.
    j.pointer_move(1, {270.0f, 1550.0f});
    EXPECT_NEAR(j.value().y, 0.5f, 1e-4f);
    j.pointer_up(1, {270.0f, 1550.0f});
    EXPECT_EQ(e.log, (std::vector<std::string>{"start", "move", "move", "end"}));
    EXPECT_EQ(j.value(), glm::vec2(0.0f));
    EXPECT_EQ(j.knob_position(), glm::vec2(270.0f, 1600.0f));
}

TEST(VirtualJoystick, DisablingUnderTheFingerEndsTheMoveAndRefusesNewTouches) {
    auto j = Make(true);
    Events e;
    e.attach(j);
    ASSERT_TRUE(j.pointer_down(1, {200.0f, 1500.0f}));
    j.pointer_move(1, {200.0f, 1400.0f});
    // Disabling ends the hold at once, without a pointer_up. The same finger's later move and
    // release must not add a second end.
    j.set_enabled(false);
    EXPECT_FALSE(j.is_held());
    EXPECT_EQ(j.value(), glm::vec2(0.0f));
    EXPECT_EQ(e.log.back(), "end");
    j.pointer_move(1, {200.0f, 1300.0f});
    j.pointer_up(1, {200.0f, 1300.0f});
    EXPECT_EQ(e.log.back(), "end");
    EXPECT_EQ(std::count(e.log.begin(), e.log.end(), "end"), 1);
    EXPECT_FALSE(j.pointer_down(1, {200.0f, 1500.0f}));
    j.set_enabled(true);
    EXPECT_TRUE(j.pointer_down(1, {200.0f, 1500.0f}));
}
