#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

#include "engine/render/Renderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/Window.h"
#include "engine/runtime/Subsystem.h"

namespace engine {

// The windowed run's plug-in: pumps the window's events in the input step, draws the scene, the
// UI canvases and any overlays in the draw step, takes screenshots and keeps the frame figures.
class RenderSystem : public Subsystem {
public:
    // Takes the window whose GL context is current; throws std::runtime_error when the renderer
    // cannot be made (shaders the driver refuses).
    explicit RenderSystem(std::unique_ptr<Window> window);
    ~RenderSystem() override;

    static RenderSystem* current();  // the running engine's, or nullptr (headless)

    Window& window() { return *window_; }
    Renderer& renderer() { return *renderer_; }
    RenderStats& stats() { return renderer_->stats(); }

    // The share of each side of the window the world is drawn at: the asked one, else the one
    // for this GL (RenderScale). The UI is drawn at the window's size whatever it is.
    void set_render_scale(std::optional<float> asked);
    float render_scale() const { return renderer_->render_scale; }

    // Drawn after the scene and the UI, in order, with the drawable size in pixels.
    using Overlay = std::function<void(int width, int height)>;
    void add_overlay(Overlay overlay) { overlays_.push_back(std::move(overlay)); }

    // Draws the scene as it stands (the last frame's state) and writes it as PNG.
    // False with screenshot_error() set when it cannot be written.
    bool save_screenshot(const std::string& path);
    const std::string& screenshot_error() const { return screenshot_error_; }

    // With timing on, each frame waits for the GPU before it is timed (honest figures, slower),
    // and so does each pass, timed on its own.
    void set_timing(bool on) {
        timing_ = on;
        renderer_->stats().set_pass_timing(on);
    }

    void input_step() override;
    void draw_step() override;

private:
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<UiRenderer> ui_;
    void draw_frame(Scene& scene, int width, int height);
    std::vector<Overlay> overlays_;
    std::string screenshot_error_;
    bool timing_ = false;
    double frame_start_ = 0.0;
};

}  // namespace engine
