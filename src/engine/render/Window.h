#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>


struct SDL_Window;
struct _SDL_GameController;  // SDL's own name for SDL_GameController

namespace engine {

class InputSystem;

// The game's SDL2 window with an OpenGL 3.3 core context (WebGL 2 in the browser). Only the
// windowed run opens one.
class Window {
public:
    struct Options {
        int width = 540;                      // window coordinates (pixels before display scaling)
        int height = 960;                     // window coordinates
        std::string title = "Obstacle Rush";  // the window's caption
        bool vsync = true;                    // swap waits for the display's refresh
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

    // Drains the event queue: keys, gamepad and pointers into input (may be null), focus changes
    // to AppLifecycle. False once the user asked to close the window.
    bool pump_events(InputSystem* input);

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool mouse_down_ = false;
    std::vector<_SDL_GameController*> pads_;  // the gamepads this window opened; closed with it
};

}  // namespace engine
