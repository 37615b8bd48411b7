#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/PointerEvent.h"

struct SDL_Window;

namespace engine {

class InputSystem;

// The game's SDL2 window with an OpenGL 3.3 core context. Only the windowed run opens one.
class Window {
public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string title = "Obstacle Rush";
        bool vsync = true;
    };

    // Null with the reason in error when there is no display or no suitable GL.
    static std::unique_ptr<Window> open(const Options& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    glm::ivec2 size() const;           // window coordinates
    glm::ivec2 drawable_size() const;  // pixels
    void swap();
    void toggle_fullscreen();
    bool fullscreen() const { return fullscreen_; }

    using PointerHandler = std::function<void(const PointerEvent&)>;
    void set_pointer_handler(PointerHandler handler) { on_pointer_ = std::move(handler); }

    // Drains the event queue: keys and gamepad into input (may be null), pointers to the
    // handler, focus changes to AppLifecycle. False once the user asked to close the window.
    bool pump_events(InputSystem* input);

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool mouse_down_ = false;
    PointerHandler on_pointer_;
};

}  // namespace engine
