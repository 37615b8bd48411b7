// The on-screen joystick as a player meets it: a mouse or a finger pressed on the stick's picture
// and dragged steers the runner, through the same pointer events a window delivers.
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/Race_Fixture.h"

namespace race_test {
namespace {

constexpr glm::vec2 kWindow{540.0f, 960.0f};

class Joystick_Drag : public Race {
protected:
    // Window pixels of a canvas object's centre.
    glm::vec2 Pixels_Of(engine::GameObject& go) {
        auto* canvas = h.canvas->game_object().get_component<engine::ui::Canvas>();
        return canvas->canvas_to_screen(engine::ui::RectTransform::rect_of(go).center());
    }
    void Feed(engine::PointerEvent::Kind kind, int id, glm::vec2 at) {
        engine::PointerEvent e;
        e.kind = kind;
        e.id = id;
        e.position = at;
        e.window_size = kWindow;
        e.pressed = kind != engine::PointerEvent::Kind::Up;
        engine::InputSystem::current()->pointer(e);
    }
    void Start_Playing() {
        Build(0);
        engine::ui::UiSystem::current()->set_screen_size(kWindow);
        ASSERT_TRUE(engine::ui::UiSystem::click("Btn_Play"));
        Seconds(0.5f);
        ASSERT_TRUE(h.game->m_Obj_Joystick->active_self());
    }
};

// Mouse (id 0) and a finger (id 1) alike; the press lands on the idle picture drawn over the stick.
TEST_F(Joystick_Drag, PressDragUpAndReleaseRunsTheRunnerForwardThenStopsIt) {
    Start_Playing();
    auto* joystick = h.game->m_Obj_Joystick->get_component<engine::ui::Joystick>();
    ASSERT_NE(joystick, nullptr);
    for (const int id : {0, 1}) {
        SCOPED_TRACE(id == 0 ? "mouse" : "touch");
        const glm::vec2 press = Pixels_Of(*h.game->m_Fake_UI_Joystick);
        const float z0 = h.player->transform().position().z;
        Feed(engine::PointerEvent::Kind::Down, id, press);
        Step();
        EXPECT_TRUE(joystick->control().is_held());
        Feed(engine::PointerEvent::Kind::Move, id, press + glm::vec2(0.0f, -70.0f));
        Step();
        EXPECT_GT(joystick->control().value().y, 0.5f) << "dragging up is forward";
        EXPECT_FALSE(h.game->m_Fake_UI_Joystick->active_self()) << "the idle picture hides while steering";
        Seconds(1.0f);
        const float z1 = h.player->transform().position().z;
        EXPECT_GT(z1 - z0, 2.0f) << "a second of steering runs the runner forward";
        Feed(engine::PointerEvent::Kind::Up, id, press + glm::vec2(0.0f, -70.0f));
        Step();
        EXPECT_FALSE(joystick->control().is_held());
        EXPECT_TRUE(h.game->m_Fake_UI_Joystick->active_self());
        const float z2 = h.player->transform().position().z;
        EXPECT_GE(z2, z1);
        Seconds(0.5f);
        EXPECT_NEAR(h.player->transform().position().z, z2, 0.05f) << "released: the runner stops";
        // Back to the start for the next pointer kind.
        h.player->transform().set_position(test_course::kStart);
        Step(2);
    }
}

// The race hides and disables the stick before any finger has touched it; when play starts the
// knob must sit in its ring, not at the canvas's corner.
TEST_F(Joystick_Drag, TheKnobRestsInItsRingAfterTheStickWasDisabledUntouched) {
    Start_Playing();
    auto* joystick = h.game->m_Obj_Joystick->get_component<engine::ui::Joystick>();
    const glm::vec2 ring = joystick->background->rect().center();
    const glm::vec2 knob = joystick->knob->rect().center();
    EXPECT_NEAR(knob.x, ring.x, 0.5f);
    EXPECT_NEAR(knob.y, ring.y, 0.5f);
    EXPECT_GT(ring.x, 100.0f) << "the ring stays where the layout put it";
}

}  // namespace
}  // namespace race_test
