#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/input/PointerEvent.h"
#include "engine/runtime/Subsystem.h"

namespace engine {

// Keys the game's action map knows; the window code translates its key codes to these.
enum class Key { W, A, S, D, Up, Down, Left, Right, Space, Escape, Enter, Other };

// The value an action reports to its listeners.
struct InputValue {
    glm::vec2 vector{0.0f};
    bool pressed = false;

    glm::vec2 get_vector2() const { return vector; }
    bool is_pressed() const { return pressed; }
};

// The input actions of the game: Move (2-axis, each component in [-1, 1]) from WASD/arrows, the
// gamepad's left stick and the input script; Jump (button) from Space, the gamepad's south
// button and the script; Pause (button) from Escape and the gamepad's Start button. Feeding a
// source updates the action at once; listeners hear every change of the action's value (a Move
// that returns to (0, 0) included, a button's press and its release).
// Keys give -1/0/1 per axis (a diagonal is (1, 1)); among several sources the largest Move wins.
//
// Pointers (mouse and touch) pass through here too, in the order they happened: the window (or a
// test, or a script) feeds them and the UI takes them in its input step.
class InputSystem : public Subsystem {
public:
    using MoveListener = std::function<void(const InputValue&)>;
    using JumpListener = std::function<void(const InputValue&)>;
    using PauseListener = std::function<void(const InputValue&)>;

    static InputSystem* current();  // the running engine's input system, or nullptr

    // Feeds.
    void key_down(Key key);
    void key_up(Key key);
    void gamepad_stick(glm::vec2 value);  // y up = forward
    void gamepad_south(bool down);
    void gamepad_start(bool down);
    void script_move(glm::vec2 value);
    void script_jump(bool down);
    // Everything released (focus lost, window closed).
    void release_all();

    // A mouse or touch event, queued for the UI.
    void pointer(const PointerEvent& event);
    // The queued pointer events, oldest first; the queue is empty afterwards.
    std::vector<PointerEvent> take_pointer_events();

    // Action state.
    glm::vec2 move() const { return move_; }
    bool jump_held() const { return jump_; }
    bool pause_held() const { return pause_; }

    int add_move_listener(MoveListener fn);
    int add_jump_listener(JumpListener fn);
    int add_pause_listener(PauseListener fn);
    void remove_listener(int id);

    float stick_dead_zone() const { return dead_zone_; }
    void set_stick_dead_zone(float dz) { dead_zone_ = dz; }

    // A press and its release inside one frame would clear the jump request before any runner saw
    // it; such a release is held back until a frame's update has run with the press.
    void input_step() override;

private:
    enum class Action { Move, Jump, Pause };
    void refresh_move();
    void refresh_jump();
    void refresh_pause();
    void set_jump(bool down);
    void notify(Action action, const InputValue& value);
    int add_listener(Action action, std::function<void(const InputValue&)> fn);

    bool keys_[static_cast<int>(Key::Other) + 1] = {};
    glm::vec2 stick_{0.0f};
    glm::vec2 script_move_{0.0f};
    bool pad_jump_ = false;
    bool script_jump_ = false;
    bool pad_pause_ = false;
    glm::vec2 move_{0.0f};
    bool jump_ = false;
    bool pause_ = false;
    long jump_pressed_frame_ = -1;
    bool release_pending_ = false;
    float dead_zone_ = 0.125f;

    struct Listener {
        int id;
        Action action;
        std::function<void(const InputValue&)> fn;
    };
    std::vector<Listener> listeners_;
    // Bounded: a run without a UI to take them must not grow without end.
    static constexpr std::size_t kMaxQueuedPointers = 256;
    std::vector<PointerEvent> pointers_;
    int next_id_ = 1;
};

}  // namespace engine
