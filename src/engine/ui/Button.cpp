/*
 * Turns press state and interactability into a tint and a scale on the target graphic, and runs
 * the click handlers. Each state change goes through refresh_tint, which picks the colour and then
 * lets refresh_press_scale shrink or restore the graphic's object. Clicking is separate from
 * pressing: click() neither reads nor changes the pressed state.
 */
#include "engine/ui/Button.h"

#include <exception>

#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer
// listener.
int Button::add_listener(Handler fn) {
    handlers_.push_back({next_id_, std::move(fn)});
    return next_id_++;
}

void Button::remove_listener(int id) { std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; }); }

void Button::remove_all_listeners() { handlers_.clear(); }

void Button::set_interactable(bool on) {
    interactable_ = on;
    // The press is dropped before the refresh, so a held button also gets its rest scale back.
    if (!on) pressed_ = false;
    refresh_tint();
}

bool Button::click() {
    if (!is_active_and_enabled() || !interactable_) return false;
    // A handler may change the listeners or close the screen; run the ones present now.
    const std::vector<Entry> now = handlers_;
    for (const Entry& e : now) {
        if (!e.fn) continue;
        try {
            e.fn();
        } catch (...) {
            Log::error("ui: handler of '" + game_object().name() + "' failed: " + current_exception_text());
        }
    }
    // True means the click was accepted, even if there were no handlers or one threw.
    return true;
}

void Button::set_pressed(bool pressed) {
    pressed_ = pressed && interactable_;
    refresh_tint();
}

bool Button::hit_test(glm::vec2 canvas_point) const {
    return RectTransform::rect_of(game_object()).contains(canvas_point);
}

void Button::on_disable() {
    pressed_ = false;
    refresh_tint();
}

Graphic* Button::target() const {
    if (Graphic* g = target_graphic.get()) return g;
    return game_object().get_component<Graphic>();
}

void Button::refresh_tint() {
    // Disabled wins over pressed, and pressed over normal.
    if (Graphic* g = target()) g->tint = !interactable_ ? disabled_tint : pressed_ ? pressed_tint : normal_tint;
    refresh_press_scale();
}

void Button::refresh_press_scale() {
    Graphic* g = target();
    if (!g || &g->game_object() == &game_object() || pressed_scale <= 0.0f) return;
    // Acts only on a change of state. Without this a second refresh while held would take the
    // shrunken scale as the rest scale and shrink again, 0.94 becoming about 0.88.
    if (pressed_ == press_scaled_) return;
    Transform& t = g->transform();
    // Captured at each press, so a scale set between presses is kept: a rest scale of 2 goes to
    // 1.88 and back to 2.
    if (pressed_) rest_scale_ = t.local_scale();
    t.set_local_scale(pressed_ ? rest_scale_ * pressed_scale : rest_scale_);
    press_scaled_ = pressed_;
}

void Button::register_type(ComponentRegistry& registry) {
    registry.add<Button>("Button")
        .field("target_graphic", &Button::target_graphic)
        .field("normal_tint", &Button::normal_tint)
        .field("pressed_tint", &Button::pressed_tint)
        .field("disabled_tint", &Button::disabled_tint);
}

}  // namespace engine::ui
