#include "engine/ui/Joystick.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// The control works in y-down coordinates; negating canvas y gives exactly that.

void Joystick::sync_layout() {
    if (control_.is_held()) return;
    const UiRect area = RectTransform::rect_of(game_object());
    control_.set_area({flip(glm::vec2(area.min.x, area.max.y)), flip(glm::vec2(area.max.x, area.min.y))});
    control_.set_radius(radius);
    control_.set_dead_zone(dead_zone);
    control_.set_floating(floating);
    glm::vec2 rest = area.center();
    remember_rest();
    if (RectTransform* bg = background.get()) {
        bg->set_anchored_position(rest_background_);
        rest = bg->rect().center();
    }
    control_.set_center(flip(rest));
}

void Joystick::remember_rest() {
    // Not before the builder has linked the pictures (a component is enabled as it is added).
    if (rest_known_ || (!background && !knob)) return;
    if (RectTransform* bg = background.get()) rest_background_ = bg->anchored_position();
    if (RectTransform* k = knob.get()) rest_knob_ = k->anchored_position();
    rest_known_ = true;
}

void Joystick::place_visuals() {
    remember_rest();
    RectTransform* bg = background.get();
    RectTransform* k = knob.get();
    // At rest the pictures stand where the layout put them: the control's own centre is only
    // known once a finger has landed.
    if (!control_.is_held()) {
        if (bg) bg->set_anchored_position(rest_background_);
        if (k) k->set_anchored_position(rest_knob_);
        return;
    }
    if (bg) bg->move_center_to(flip(control_.center()));
    if (k) k->move_center_to(flip(control_.knob_position()));
}

void Joystick::on_enable() {
    control_.set_enabled(true);
    place_visuals();
}

bool Joystick::pointer_down(int pointer, glm::vec2 canvas_point) {
    if (!is_active_and_enabled()) return false;
    sync_layout();
    const bool taken = control_.pointer_down(pointer, flip(canvas_point));
    place_visuals();
    return taken;
}

void Joystick::pointer_move(int pointer, glm::vec2 canvas_point) {
    control_.pointer_move(pointer, flip(canvas_point));
    place_visuals();
}

void Joystick::pointer_up(int pointer, glm::vec2 canvas_point) {
    control_.pointer_up(pointer, flip(canvas_point));
    place_visuals();
}

void Joystick::on_disable() {
    control_.set_enabled(false);
    place_visuals();
}

void Joystick::register_type(ComponentRegistry& registry) {
    registry.add<Joystick>("Joystick")
        .field("background", &Joystick::background)
        .field("knob", &Joystick::knob)
        .field("radius", &Joystick::radius)
        .field("dead_zone", &Joystick::dead_zone)
        .field("floating", &Joystick::floating);
}

}  // namespace engine::ui
