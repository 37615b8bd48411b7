// The window's event pump against real SDL events in a real window: keys and the gamepad feed
// the input actions, the mouse reaches the input system's pointer queue, focus changes become background and
// foreground notifications (and let go of held keys), closing the window asks to quit.
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/render/AppLifecycle.h"
#include "engine/render/Window.h"
#include "engine/runtime/Engine.h"

using namespace engine;

namespace {

// Both counters feed the last lines of main: passed is checks minus failures, and one failure is
// enough to turn the exit code into 1.
int failures = 0, checks = 0;
// A failed check is printed and counted but does not end the run, so the checks after it still
// work on whatever state the failed step left.
void check(bool ok, const std::string& what) {
    ++checks;
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    failures += !ok;
}

// Pushing only queues the event; the input hears of it at the next pump_events. The empty braces
// leave the keycode, the window id and the repeat count at zero.
void push_key(Uint32 type, SDL_Scancode sc) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

void push_window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
}

// A motion event gets a position and no button state, so the pressed flag checked on the drag's
// middle event cannot come from that event itself.
void push_mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x, e.button.y = y;
    }
    SDL_PushEvent(&e);
}

}  // namespace

int main() {
    Engine engine;  // the focus state belongs to the running engine
    std::string why;
    auto window = Window::open({}, &why);
    if (!window) {
        std::fprintf(stderr, "render_events: %s\n", why.c_str());
        return 1;
    }
    InputSystem input;
    std::vector<bool> focus;
    AppLifecycle::add([&](bool fg) { focus.push_back(fg); });
    window->pump_events(&input);  // whatever the window manager sent on opening
    // The checks below compare the whole list, so notifications caused by opening the window must
    // not stay in it. The pointer queue is emptied for the same reason.
    focus.clear();
    input.take_pointer_events();

    push_key(SDL_KEYDOWN, SDL_SCANCODE_W);
    push_key(SDL_KEYDOWN, SDL_SCANCODE_D);
    check(window->pump_events(&input), "keys do not ask to quit");
    // No key-up is ever pushed: W and D stay held through the Space and Escape steps, which is why
    // the move is still (1, 1) there.
    check(input.move() == glm::vec2(1.0f, 1.0f), "W and D move forward and right");
    push_key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    window->pump_events(&input);
    check(input.jump_held(), "Space holds jump");
    push_key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    window->pump_events(&input);
    check(input.pause_held() && input.move() == glm::vec2(1.0f, 1.0f), "Escape holds pause and leaves the move alone");

    // Two losses in a row must give a single notification, so the list holds exactly one false.
    push_window(SDL_WINDOWEVENT_FOCUS_LOST);
    push_window(SDL_WINDOWEVENT_FOCUS_LOST);
    window->pump_events(&input);
    check(focus == std::vector<bool>{false}, "focus lost: one background notification");
    // Since W and D got no key-up, a zero move here can only come from the focus loss.
    check(input.move() == glm::vec2(0.0f) && !AppLifecycle::in_foreground(), "focus lost: held keys let go");
    push_window(SDL_WINDOWEVENT_FOCUS_GAINED);
    window->pump_events(&input);
    check(focus == (std::vector<bool>{false, true}), "focus back: a foreground notification");

    push_mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    push_mouse(SDL_MOUSEMOTION, 120, 210);
    push_mouse(SDL_MOUSEBUTTONUP, 130, 220);
    window->pump_events(&input);
    const std::vector<PointerEvent> pointers = input.take_pointer_events();
    // The size is tested first, so a short queue fails the check instead of being indexed past its
    // end.
    check(pointers.size() == 3 && pointers[0].kind == PointerEvent::Kind::Down && pointers[1].pressed &&
              pointers[2].kind == PointerEvent::Kind::Up && pointers[2].position == glm::vec2(130, 220),
          "a mouse drag reaches the pointer queue in window coordinates");
    check(!pointers.empty() && pointers[0].window_size == glm::vec2(window->size()), "pointers carry the window size");

    push_key(SDL_KEYDOWN, SDL_SCANCODE_F11);
    window->pump_events(&input);
    check(window->fullscreen(), "F11 goes full screen");
    // There is no key-up between the two presses, so the toggle has to answer the key-down event
    // itself, not a change from released to pressed.
    push_key(SDL_KEYDOWN, SDL_SCANCODE_F11);
    window->pump_events(&input);
    check(!window->fullscreen(), "F11 again comes back");

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    check(!window->pump_events(&input), "closing the window asks to quit");

    std::printf("%d passed, %d failed\n", checks - failures, failures);
    return failures ? 1 : 0;
}
