#pragma once
#include <glm/glm.hpp>
#include <map>
#include <string_view>
#include <vector>

#include "engine/input/PointerEvent.h"
#include "engine/runtime/Subsystem.h"
#include "engine/scene/Ref.h"

namespace engine {
class Scene;
class GameObject;
}

namespace engine::ui {

class Graphic;
class Button;
class Slider;
class Joystick;

// Routes pointers to the UI of the active scene. Pointer positions are screen pixels with the
// origin at the top-left and y down, as windows report them; ids are 0 for the mouse and 1, 2, …
// for touches. A press goes to the topmost raycast target under it and from there to the nearest
// button, slider or joystick above it in the hierarchy, which keeps the pointer until it lifts.
// Each input step takes the pointer events queued on the InputSystem (window, tests, scripts).
class UiSystem final : public Subsystem {
public:
    static UiSystem* current();

    void input_step() override;
    // One pointer event as a window reports it (its window size becomes the screen size).
    void handle(const PointerEvent& event);

    void set_screen_size(glm::vec2 pixels);
    glm::vec2 screen_size() const { return screen_; }

    // True when the UI took the press (something under it is a raycast target).
    bool pointer_down(int id, glm::vec2 px);
    // A move of a lifted pointer (mouse hover) only updates its position.
    void pointer_move(int id, glm::vec2 px);
    void pointer_up(int id, glm::vec2 px);
    // The pointer lets go without clicking (a touch the system cancelled).
    void cancel(int id);
    // Every held pointer lets go without clicking (focus lost).
    void cancel_all();

    // Raycast targets under a screen point, topmost first.
    std::vector<Graphic*> raycast(glm::vec2 px) const;
    // Whether any element under the last pointer position is on the UI layer (5).
    bool is_pointer_over_ui() const;
    glm::vec2 pointer_position() const { return last_pointer_; }

    // The current engine's answer; false without a UI system.
    static bool pointer_over_ui();
    // Clicks the topmost active, interactable button of that object name in the active scene,
    // as a player would (a button outside any canvas counts too). False (with a log line) when
    // there is none.
    static bool click(std::string_view name);
    static Button* find_button(std::string_view name);

private:
    struct Held {
        glm::vec2 px{0.0f};
        Ref<Button> button;
        Ref<Slider> slider;
        Ref<Joystick> joystick;
    };
    glm::vec2 screen_{1080.0f, 1920.0f};
    glm::vec2 last_pointer_{-1.0f};
    bool any_pointer_ = false;
    std::map<int, Held> held_;
};

}  // namespace engine::ui
