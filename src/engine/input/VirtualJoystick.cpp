/*
 * Turns one finger's drag into a move value. A press inside the area claims the joystick by
 * storing its pointer id, moves and lifts under other ids are ignored, and release gives the claim
 * up. The callbacks run inside these calls, and the press itself already reports a first move.
 */
#include "engine/input/VirtualJoystick.h"

#include <cmath>

namespace engine {

void VirtualJoystick::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // A finger left on a disabled joystick would otherwise keep its runner running.
    if (!enabled_ && is_held()) release();
}

bool VirtualJoystick::pointer_down(int pointer, glm::vec2 pos) {
    if (!enabled_ || is_held() || !area_.contains(pos)) return false;
    if (!std::isfinite(pos.x) || !std::isfinite(pos.y)) return false;
    pointer_ = pointer;
    center_ = floating_ ? pos : rest_center_;
    if (on_move_start) on_move_start();
    update_value(pos);
    return true;
}

void VirtualJoystick::pointer_move(int pointer, glm::vec2 pos) {
    if (!enabled_ || pointer != pointer_) return;
    if (!std::isfinite(pos.x) || !std::isfinite(pos.y)) return;
    update_value(pos);
}

void VirtualJoystick::pointer_up(int pointer, glm::vec2 /*pos*/) {
    if (pointer != pointer_) return;
    release();
}

void VirtualJoystick::update_value(glm::vec2 pos) {
    glm::vec2 offset = pos - center_;
    const float len = glm::length(offset);
    // Shortened to the rim with its direction kept: at radius 100, an offset of (300, 400) becomes
    // (60, 80) and reads (0.6, -0.8).
    if (len > radius_) offset *= radius_ / len;
    knob_ = center_ + offset;
    // Screen y grows downwards; forward is up.
    glm::vec2 v(offset.x / radius_, -offset.y / radius_);
    if (glm::length(v) < dead_zone_) v = glm::vec2(0.0f);
    v = glm::clamp(v, glm::vec2(-1.0f), glm::vec2(1.0f));
    value_ = v;
    if (on_move) on_move(value_);
}

void VirtualJoystick::release() {
    // The state is reset before the callback, so value() is already zero there; on_move gets no
    // final (0, 0).
    pointer_ = -1;
    value_ = glm::vec2(0.0f);
    center_ = rest_center_;
    knob_ = rest_center_;
    if (on_move_end) on_move_end();
}

}  // namespace engine
