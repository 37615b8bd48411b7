/*
 * Opens an SDL window with a GL context and turns SDL's event queue into game input. open() starts
 * the SDL subsystems, sets the context attributes, then creates the window and its context; a
 * failure of display or GL yields null and a reason, while missing gamepad support is only logged.
 * After that the caller pumps events, and pump_events() sends keys, pads and pointers to the
 * InputSystem and focus changes to AppLifecycle. The open pads and the mouse button flag persist
 * between pumps, so later events are read against earlier ones. The destructor undoes the setup in
 * reverse.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include "engine/render/GL.h"

#include <cmath>
#include <string_view>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with a macro, Clang through __has_feature. That test sits in its
// own nested #if because a preprocessor without __has_feature could not parse the call.
#define OR_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OR_LEAK_CHECKED 1
#endif
#endif
#if defined(OR_LEAK_CHECKED)
#include <dlfcn.h>
#include <link.h>
#endif

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/AppLifecycle.h"

namespace engine {

namespace {

// Scancodes name physical positions, not letters, so W, A, S and D stay the same block of keys on
// any keyboard layout. Unlisted keys share Key::Other, the keypad's Enter among them.
Key key_of(SDL_Scancode sc) {
    switch (sc) {
        case SDL_SCANCODE_W: return Key::W;
        case SDL_SCANCODE_A: return Key::A;
        case SDL_SCANCODE_S: return Key::S;
        case SDL_SCANCODE_D: return Key::D;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_RETURN: return Key::Enter;
        default: return Key::Other;
    }
}

// Sint16 reaches one step further down than up: 32767 gives 1.0, but -32768 gives about -1.00003,
// which the max brings back to -1.
float axis(Sint16 v) { return std::max(-1.0f, static_cast<float>(v) / 32767.0f); }


// Leak-checked builds keep Mesa's GL driver (<libdir>/dri/*_dri.so) mapped to the end. It keeps a
// few one-time allocations in its globals for good; unloaded before the leak check they would be
// reported as leaks of an unknown module (see tests/lsan.supp).
void keep_gl_driver_loaded() {
#if defined(OR_LEAK_CHECKED)
    // Walks the modules loaded in the process. RTLD_NOLOAD loads nothing new and just finds the
    // mapped driver again; RTLD_NODELETE then pins it, so a later dlclose leaves it in place.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            if (name.find("/dri/") != std::string_view::npos && name.ends_with("_dri.so"))
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            // Zero tells dl_iterate_phdr to go on to the next module.
            return 0;
        },
        nullptr);
#endif
}

}  // namespace

std::unique_ptr<Window> Window::open(const Options& o, std::string* error) {
    // Shared failure exit: stores the reason if the caller wants one and returns null, so each
    // check can fail in a single return.
    auto fail = [&](const std::string& why) -> std::unique_ptr<Window> {
        if (error) *error = why;
        return nullptr;
    };
#if defined(__linux__) && !defined(__ANDROID__)
    // No display to talk to: say so before SDL probes its drivers (and prints their complaints).
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER"))
        return fail("no display (set DISPLAY, or run under xvfb-run)");
#endif
    // Touch arrives as touch; do not also pretend it is a mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail(std::string("no display: ") + SDL_GetError());
    // SDL falls back to drawing off screen when no display answers; nobody would see that
    // window, so unless it was asked for by name, say there is no display.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    // An unset SDL_VIDEODRIVER, or one naming another driver, counts as not asked for. With
    // SDL_VIDEODRIVER=offscreen the names match and the run goes on without a visible window.
    if (driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy") &&
        !(wanted && std::string_view(wanted) == driver)) {
        // No Window exists yet whose destructor could shut video down, so it is done here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail("no display (set DISPLAY, or run under xvfb-run)");
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::info("render: no gamepad support: ", SDL_GetError());
#ifdef __EMSCRIPTEN__
    // WebGL 2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    constexpr const char* kWantedGl = "WebGL 2";
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    constexpr const char* kWantedGl = "OpenGL 3.3 core";
#endif
    // GL attributes, here and above, must be set before SDL_CreateWindow, which picks the window's
    // pixel format from them.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        // The text is copied first because the shutdown that follows may replace SDL's last error.
        const std::string why = std::string("no display: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(why);
    }
    // The scan sees only modules already mapped, so it comes after the window, whose
    // SDL_WINDOW_OPENGL flag makes SDL load the GL library.
    keep_gl_driver_loaded();
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        const std::string why = std::string("no ") + kWantedGl + " context: " + SDL_GetError();
        SDL_DestroyWindow(w->window_);
        // Cleared so that the destructor, which runs when w leaves scope, does not destroy the
        // window a second time.
        w->window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(why);
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
#ifndef __EMSCRIPTEN__
    // epoxy reports major times ten plus minor: 33 is 3.3, and a driver at 31 is refused as "3.1".
    // It needs the context made current above; w's destructor releases context and window on this
    // exit.
    if (epoxy_gl_version() < 33) {
        const int v = epoxy_gl_version();
        return fail("OpenGL 3.3 is needed, the driver offers " + std::to_string(v / 10) + "." + std::to_string(v % 10));
    }
#endif
    if (SDL_GL_SetSwapInterval(o.vsync ? 1 : 0) != 0 && o.vsync) Log::info("render: no vsync: ", SDL_GetError());
    Log::info("render: ", SDL_GetCurrentVideoDriver(), ", ", reinterpret_cast<const char*>(glGetString(GL_RENDERER)), ", OpenGL ",
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return w;
}

// Pads close before their subsystem quits, and the context goes before the window it was made for.
Window::~Window() {
    for (SDL_GameController* p : pads_) SDL_GameControllerClose(p);
    pads_.clear();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

// Differs from size() on scaled displays because of SDL_WINDOW_ALLOW_HIGHDPI: a 540 by 960 window
// at scale 2 has 1080 by 1920 pixels.
glm::ivec2 Window::drawable_size() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

void Window::toggle_fullscreen() {
    // Flipped first to choose the mode to ask for, and flipped back if SDL refuses, so the flag
    // matches the real state.
    fullscreen_ = !fullscreen_;
    if (SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::info("render: fullscreen switch failed: ", SDL_GetError());
        fullscreen_ = !fullscreen_;
    }
}

bool Window::pump_events(InputSystem* input) {
    // Not remembered between calls: only the call that meets SDL_QUIT returns false, after
    // draining the rest of the queue, so the caller must act on it then.
    bool keep = true;
    const glm::vec2 wsize(size());
    auto pointer = [&](PointerEvent::Kind kind, int id, float x, float y, bool pressed) {
        if (!input) return;
        PointerEvent e;
        e.kind = kind;
        e.id = id;
        e.position = {x, y};
        e.window_size = wsize;
        e.pressed = pressed;
        input->pointer(e);
    };
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT: keep = false; break;
            case SDL_KEYDOWN:
                // Auto-repeat is dropped, so holding a key gives one key_down.
                if (ev.key.repeat) break;
                if (ev.key.keysym.scancode == SDL_SCANCODE_F11) {
                    toggle_fullscreen();
                    break;
                }
                if (input) input->key_down(key_of(ev.key.keysym.scancode));
                break;
            case SDL_KEYUP:
                if (input) input->key_up(key_of(ev.key.keysym.scancode));
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // Here which is a device index, as SDL_GameControllerOpen expects; in the removal
                // event below it is an instance id, hence the search through pads_.
                if (SDL_GameController* p = SDL_GameControllerOpen(ev.cdevice.which)) {
                    pads_.push_back(p);
                    Log::info("render: gamepad connected: ", SDL_GameControllerName(p));
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                for (auto it = pads_.begin(); it != pads_.end(); ++it)
                    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == ev.cdevice.which) {
                        SDL_GameControllerClose(*it);
                        pads_.erase(it);
                        if (input) {
                            // A pad that is gone sends no more events, so a tilted stick or held
                            // button would stay that way without this reset.
                            input->gamepad_stick({0, 0});
                            input->gamepad_south(false);
                            input->gamepad_start(false);
                        }
                        // erase() invalidated the iterator, so the loop must end here.
                        break;
                    }
                break;
            case SDL_CONTROLLERAXISMOTION:
                if (input && (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)) {
                    SDL_GameController* p = SDL_GameControllerFromInstanceID(ev.caxis.which);
                    if (!p) break;
                    // The event carries one axis, but the stick is passed on as a pair, so both
                    // are read afresh. Pushed fully up, y reads -1 and is sent as +1.
                    const float x = axis(SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_LEFTX));
                    const float y = axis(SDL_GameControllerGetAxis(p, SDL_CONTROLLER_AXIS_LEFTY));
                    input->gamepad_stick({x, -y});  // the pad's y grows downwards; forward is up
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                if (input && ev.cbutton.button == SDL_CONTROLLER_BUTTON_A)
                    input->gamepad_south(ev.type == SDL_CONTROLLERBUTTONDOWN);
                if (input && ev.cbutton.button == SDL_CONTROLLER_BUTTON_START)
                    input->gamepad_start(ev.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
                mouse_down_ = true;
                pointer(PointerEvent::Kind::Down, 0, static_cast<float>(ev.button.x), static_cast<float>(ev.button.y), true);
                break;
            case SDL_MOUSEBUTTONUP:
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
                mouse_down_ = false;
                pointer(PointerEvent::Kind::Up, 0, static_cast<float>(ev.button.x), static_cast<float>(ev.button.y), false);
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                // Motion is sent with the button up too; mouse_down_ tells a drag from a hover.
                pointer(PointerEvent::Kind::Move, 0, static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y), mouse_down_);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const auto kind = ev.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                                  : ev.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                            : PointerEvent::Kind::Move;
                // Finger ids are arbitrary; keep them clear of the mouse's 0.
                const int id = 1 + static_cast<int>(ev.tfinger.fingerId & 0x3FFFFFFF);
                // SDL gives finger positions as fractions of the window: x 0.5 in a 540 wide
                // window becomes 270, the same units as the mouse.
                pointer(kind, id, ev.tfinger.x * wsize.x, ev.tfinger.y * wsize.y, ev.type != SDL_FINGERUP);
                break;
            }
            case SDL_APP_WILLENTERBACKGROUND: AppLifecycle::notify(false); break;
            case SDL_APP_DIDENTERFOREGROUND: AppLifecycle::notify(true); break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // Keys released while we are away would never arrive: let go of everything.
                    if (input) input->release_all();
                    if (mouse_down_) {
                        // Cleared so that motion after the focus returns is not taken for a drag;
                        // the Cancel ends the press at a point outside the window.
                        mouse_down_ = false;
                        pointer(PointerEvent::Kind::Cancel, 0, -1, -1, false);
                    }
                    AppLifecycle::notify(false);
                } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    AppLifecycle::notify(true);
                }
                break;
            default: break;
        }
    }
    return keep;
}

}  // namespace engine
