#include "engine/render/RenderSystem.h"

#include "engine/render/GL.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderScale.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/Engine.h"

namespace engine {

RenderSystem::RenderSystem(std::unique_ptr<Window> window) : window_(std::move(window)) {
    renderer_ = std::make_unique<Renderer>();
    ui_ = std::make_unique<UiRenderer>();
    set_render_scale(std::nullopt);
    // A software renderer pays for every shadow texel: the far cascade, where a frame-old map
    // cannot be told from a fresh one, is drawn every other frame there.
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (RenderScale::is_software(name ? name : "")) renderer_->far_shadow_interval = 2;
}

void RenderSystem::set_render_scale(std::optional<float> asked) {
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string gl = name ? name : "";
    renderer_->render_scale = RenderScale::choose(asked, gl);
    if (renderer_->render_scale < 1.0f)
        Log::info("render: the world is drawn at ", static_cast<int>(renderer_->render_scale * 100.0f + 0.5f),
                  " % of the window's width and height", asked ? "" : " (a software renderer: " + gl + ")");
}

void RenderSystem::draw_frame(Scene& scene, int width, int height) {
    if (width <= 0 || height <= 0) return;  // minimised: nothing to draw into
    renderer_->render(scene, width, height);
    if (ui_) {
        try {
            ui_->draw(scene, width, height);
            if (ui_->last_triangles() > 0) renderer_->count_external_draw(ui_->last_triangles());
            renderer_->end_pass("ui");
        } catch (const std::exception& e) {
            // The game stays playable without its screens drawn; say so once.
            Log::error(std::string("render: the UI cannot be drawn: ") + e.what());
            ui_.reset();
        }
    }
    for (auto& o : overlays_) o(width, height);
}

RenderSystem::~RenderSystem() {
    ui_.reset();  // GL objects go while the context is still there
    renderer_.reset();
    window_.reset();
}

RenderSystem* RenderSystem::current() {
    Engine* e = Engine::current_or_null();
    return e ? e->get<RenderSystem>() : nullptr;
}

void RenderSystem::input_step() {
    frame_start_ = Time::realtime_since_startup();
    if (!window_->pump_events(InputSystem::current())) {
        if (Engine* e = Engine::current_or_null()) e->request_quit();
    }
}

void RenderSystem::draw_step() {
    Engine* e = Engine::current_or_null();
    if (!e) return;
    const glm::ivec2 px = window_->drawable_size();
    draw_frame(e->scene(), px.x, px.y);
    if (timing_) glFinish();
    window_->swap();
    renderer_->stats().pass_done("swap");
    renderer_->stats().end_frame((Time::realtime_since_startup() - frame_start_) * 1000.0);
}

}  // namespace engine

namespace engine {

bool RenderSystem::save_screenshot(const std::string& path) {
    Engine* e = Engine::current_or_null();
    if (!e) {
        screenshot_error_ = "no engine";
        return false;
    }
    const glm::ivec2 px = window_->drawable_size();
    // Drawn again into the back buffer, which nobody swaps: the figures of the run stay as they were.
    RenderStats keep = renderer_->stats();
    draw_frame(e->scene(), px.x, px.y);
    renderer_->stats() = keep;
    const auto rgba = renderer_->read_pixels(px.x, px.y);
    screenshot_error_.clear();
    if (!Screenshot::write_png(path, px.x, px.y, rgba, &screenshot_error_)) return false;
    Log::info("screenshot: ", path, " (", px.x, " x ", px.y, ")");
    return true;
}

}  // namespace engine
