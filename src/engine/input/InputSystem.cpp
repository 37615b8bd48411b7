/*
 * Merges keyboard, gamepad and script state into three actions and tells the listeners when a
 * result changes. Each button, stick or script feed stores its raw state first and then recomputes
 * its action from all sources, so letting go of one source leaves the action to whatever another
 * still holds. Move and Pause follow at once, but a jump release may wait for input_step, which
 * has to keep running to let it through. Pointer events take no part in this and sit in a bounded
 * queue until they are taken.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {
float digital(bool negative, bool positive) { return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f); }

glm::vec2 clamp_components(glm::vec2 v) { return glm::clamp(v, glm::vec2(-1.0f), glm::vec2(1.0f)); }
}  // namespace

InputSystem* InputSystem::current() {
    Engine* e = Engine::current_or_null();
    return e ? e->get<InputSystem>() : nullptr;
}

void InputSystem::key_down(Key key) {
    keys_[static_cast<int>(key)] = true;
    // A key with no action of its own, such as Enter, also ends up in refresh_move, which finds
    // the value unchanged and stays silent.
    if (key == Key::Space) refresh_jump();
    else if (key == Key::Escape) refresh_pause();
    else refresh_move();
}

void InputSystem::key_up(Key key) {
    keys_[static_cast<int>(key)] = false;
    if (key == Key::Space) refresh_jump();
    else if (key == Key::Escape) refresh_pause();
    else refresh_move();
}

void InputSystem::gamepad_stick(glm::vec2 value) {
    // A NaN would pass the dead zone test below, since comparing with it is false, so an unusable
    // reading counts as a centred stick.
    if (!std::isfinite(value.x) || !std::isfinite(value.y)) value = glm::vec2(0.0f);
    // The dead zone cuts without rescaling: at the default 0.125, a push of 0.1 reads as zero and
    // one of 0.2 stays 0.2.
    stick_ = glm::length(value) < dead_zone_ ? glm::vec2(0.0f) : clamp_components(value);
    refresh_move();
}

void InputSystem::gamepad_south(bool down) {
    pad_jump_ = down;
    refresh_jump();
}

void InputSystem::gamepad_start(bool down) {
    pad_pause_ = down;
    refresh_pause();
}

void InputSystem::script_move(glm::vec2 value) {
    if (!std::isfinite(value.x) || !std::isfinite(value.y)) value = glm::vec2(0.0f);
    script_move_ = clamp_components(value);
    refresh_move();
}

void InputSystem::script_jump(bool down) {
    script_jump_ = down;
    refresh_jump();
}

void InputSystem::release_all() {
    // Every source is cleared before the first refresh, because a refresh calls listeners and they
    // should not meet half-released input. A jump pressed just now still goes through the delay in
    // refresh_jump.
    std::fill(std::begin(keys_), std::end(keys_), false);
    stick_ = script_move_ = glm::vec2(0.0f);
    pad_jump_ = script_jump_ = pad_pause_ = false;
    refresh_move();
    refresh_jump();
    refresh_pause();
}

void InputSystem::pointer(const PointerEvent& event) {
    if (!std::isfinite(event.position.x) || !std::isfinite(event.position.y)) return;
    // With 256 events waiting the oldest gives way, so the newest survive.
    if (pointers_.size() >= kMaxQueuedPointers) pointers_.erase(pointers_.begin());
    pointers_.push_back(event);
}

std::vector<PointerEvent> InputSystem::take_pointer_events() {
    std::vector<PointerEvent> out;
    out.swap(pointers_);
    return out;
}

void InputSystem::notify(Action action, const InputValue& value) {
    // Copy: a listener may add or remove listeners.
    auto listeners = listeners_;
    // Working on the copy, a listener removed during this round is still called, and one added
    // waits for the next change.
    for (auto& l : listeners)
        if (l.action == action) l.fn(value);
}

void InputSystem::refresh_move() {
    auto k = [this](Key key) { return keys_[static_cast<int>(key)]; };
    // Opposite keys cancel: A and D together give 0 on x.
    const glm::vec2 keys(digital(k(Key::A) || k(Key::Left), k(Key::D) || k(Key::Right)),
                         digital(k(Key::S) || k(Key::Down), k(Key::W) || k(Key::Up)));
    glm::vec2 best = keys;
    // Squared lengths are compared strictly, so a tie stays with the keys, then the stick. W and D
    // give (1, 1), squared length 2, which beats a stick at (0, 1).
    for (glm::vec2 v : {stick_, script_move_})
        if (glm::dot(v, v) > glm::dot(best, best)) best = v;
    if (best == move_) return;
    // Stored before notifying, so a listener that calls move() reads the new value.
    move_ = best;
    notify(Action::Move, InputValue{move_, glm::dot(move_, move_) > 0.0f});
}

void InputSystem::refresh_jump() {
    const bool down = keys_[static_cast<int>(Key::Space)] || pad_jump_ || script_jump_;
    if (down) {
        // A new press during the delay cancels the waiting release. The action is still down then,
        // so listeners hear one long press.
        release_pending_ = false;
        set_jump(true);
    } else if (jump_ && Time::frame_count() < jump_pressed_frame_ + 2) {
        // Pressed at frame count 10, a release at 10 or 11 waits here, and input_step lets it out
        // from 12 on.
        release_pending_ = true;
    } else {
        set_jump(false);
    }
}

void InputSystem::set_jump(bool down) {
    if (down == jump_) return;
    jump_ = down;
    // Taken only on the change to down, so a second source joining a held jump does not restart
    // the delay.
    if (down) jump_pressed_frame_ = Time::frame_count();
    notify(Action::Jump, InputValue{glm::vec2(down ? 1.0f : 0.0f, 0.0f), down});
}

void InputSystem::refresh_pause() {
    const bool down = keys_[static_cast<int>(Key::Escape)] || pad_pause_;
    if (down == pause_) return;
    pause_ = down;
    notify(Action::Pause, InputValue{glm::vec2(down ? 1.0f : 0.0f, 0.0f), down});
}

void InputSystem::input_step() {
    // A press fed between frames is first seen by the next frame's update, so a release waits
    // until two frame counts have passed.
    if (release_pending_ && Time::frame_count() >= jump_pressed_frame_ + 2) {
        // Cleared before the listeners run, since one of them may press and release again and
        // leave a new release waiting.
        release_pending_ = false;
        set_jump(false);
    }
}

int InputSystem::add_listener(Action action, std::function<void(const InputValue&)> fn) {
    // One id sequence serves all three actions, which lets remove_listener work from the id alone.
    listeners_.push_back({next_id_, action, std::move(fn)});
    return next_id_++;
}

int InputSystem::add_move_listener(MoveListener fn) { return add_listener(Action::Move, std::move(fn)); }
int InputSystem::add_jump_listener(JumpListener fn) { return add_listener(Action::Jump, std::move(fn)); }
int InputSystem::add_pause_listener(PauseListener fn) { return add_listener(Action::Pause, std::move(fn)); }

void InputSystem::remove_listener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

}  // namespace engine
