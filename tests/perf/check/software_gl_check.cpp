// What software GL gets cut, looked at in a real window under Xvfb.
// The world drawn below the window's resolution and scaled up: the same scene as screenshots at
// render scales 1, 0.75 and 0.5. Every picture has the window's size, the scaled world agrees with
// the full one block by block (no part of the window left out, nothing shifted), and the UI over
// it is the same to the pixel (drawn at full size, not blurred with the world). With no scale
// asked, a software renderer gets the lower one.
// The far shadow cascade kept from the frame before: after a move of the camera, the frame that
// keeps it shows the far shadows where a frame drawing it afresh does.
//   software_gl_check OUT_DIR
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/CameraRig.h"
#include "engine/render/Environment.h"
#include "engine/render/GL.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScale.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiBuilder.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

using namespace engine;

namespace {

int failures = 0;
void check(bool ok, const std::string& what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    failures += !ok;
}

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* at(int x, int y) const { return rgba.data() + (static_cast<std::size_t>(y) * w + x) * 4; }
};

Picture load(const std::string& path) {
    Picture p;
    int n = 0;
    unsigned char* px = stbi_load(path.c_str(), &p.w, &p.h, &n, 4);
    if (!px) return p;
    p.rgba.assign(px, px + static_cast<std::size_t>(p.w) * p.h * 4);
    stbi_image_free(px);
    return p;
}

// The UI panel, in fractions of the window from its top-left corner.
constexpr float kPanelX0 = 0.1f, kPanelX1 = 0.9f, kPanelY0 = 0.08f, kPanelY1 = 0.25f;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: software_gl_check OUT_DIR\n");
        return 2;
    }
    const std::string out = argv[1];
    std::string why;
    auto window = Window::open({540, 960, "Obstacle Rush - render scale", false}, &why);
    if (!window) {
        std::fprintf(stderr, "software_gl_check: %s\n", why.c_str());
        return 1;
    }
    Engine engine;
    auto& render = engine.add<RenderSystem>(std::move(window));
    const glm::ivec2 px = render.window().drawable_size();

    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const bool software = RenderScale::is_software(renderer ? renderer : "");
    check(render.render_scale() == (software ? RenderScale::kSoftware : 1.0f),
          std::string("with no scale asked, ") + (renderer ? renderer : "this GL") + " draws the world at " +
              std::to_string(render.render_scale()));

    // A small course: floor, blocks, a ball, a see-through pane and a sprite, the sun casting shadows.
    Scene& s = engine.scene();
    s.create("Environment").add_component<Environment>();
    GameObject& sun = s.create("Sun");
    sun.transform().set_euler_angles({50.0f, 150.0f, 0.0f});
    sun.add_component<Light>();
    auto solid = [&](const char* name, MeshKind kind, glm::vec3 at, glm::vec3 size, glm::vec4 colour) {
        GameObject& go = s.create(name);
        go.transform().set_position(at);
        go.transform().set_local_scale(size);
        go.add_component<MeshRenderer>(kind, Material::create(name, colour));
    };
    solid("Floor", MeshKind::Box, {0.0f, -0.5f, 21.0f}, {8.0f, 1.0f, 46.0f}, {0.45f, 0.8f, 0.4f, 1.0f});
    for (int i = 0; i < 14; ++i)
        solid("Block", MeshKind::Box, {(i % 2 ? 2.2f : -2.2f), 0.6f, 2.0f + 3.0f * static_cast<float>(i)}, {1.2f, 1.2f, 1.2f},
              {0.9f, 0.3f + 0.04f * static_cast<float>(i), 0.2f, 1.0f});
    solid("Ball", MeshKind::Sphere, {0.0f, 0.8f, 4.0f}, glm::vec3(1.6f), {0.2f, 0.4f, 0.95f, 1.0f});
    solid("Pane", MeshKind::Box, {0.0f, 1.0f, 9.0f}, {3.0f, 2.0f, 0.1f}, {0.6f, 0.9f, 1.0f, 0.4f});
    auto& sprite = s.create("Sprite").add_component<SpriteRenderer>();
    sprite.transform().set_position({-1.0f, 2.6f, 6.0f});
    sprite.sprite = "circle";
    sprite.color = {1.0f, 0.8f, 0.1f, 1.0f};
    sprite.size = {1.0f, 1.0f};
    GameObject& cam = s.create("Camera");
    auto& rig = cam.add_component<CameraRig>();
    cam.transform().set_position({0.0f, 4.0f, -6.0f});
    GameObject& focus = s.create("Focus");
    focus.transform().set_position({0.0f, 0.5f, 6.0f});
    rig.set_look_at(&focus.transform());

    // The UI: an opaque panel with dark text on it.
    GameObject& canvas = ui::UiBuilder::canvas(s, "Canvas");
    ui::RectSpec panel;
    panel.anchor_min = {kPanelX0, 1.0f - kPanelY1};
    panel.anchor_max = {kPanelX1, 1.0f - kPanelY0};
    panel.offset_min = panel.offset_max = glm::vec2(0.0f);
    GameObject& board = ui::UiBuilder::image(canvas, "Panel", panel, {1.0f, 1.0f, 1.0f, 1.0f});
    ui::UiBuilder::text(board, "Label", ui::RectSpec::fill(), "Sharp text 0123", 72.0f, {0.1f, 0.1f, 0.2f, 1.0f});
    engine.run_frames(3);

    std::vector<Picture> pictures;
    for (float scale : {1.0f, 0.75f, 0.5f}) {
        render.set_render_scale(scale);
        const std::string path = out + "/scale_" + std::to_string(static_cast<int>(scale * 100.0f)) + ".png";
        if (!render.save_screenshot(path)) {
            std::fprintf(stderr, "software_gl_check: %s\n", render.screenshot_error().c_str());
            return 1;
        }
        pictures.push_back(load(path));
        const Picture& p = pictures.back();
        check(p.w == px.x && p.h == px.y, path + " is " + std::to_string(p.w) + " x " + std::to_string(p.h) +
                                              ", the window " + std::to_string(px.x) + " x " + std::to_string(px.y));
    }
    if (failures) return 1;

    const Picture& full = pictures[0];
    const int x0 = static_cast<int>(kPanelX0 * px.x) + 3, x1 = static_cast<int>(kPanelX1 * px.x) - 3;
    const int y0 = static_cast<int>(kPanelY0 * px.y) + 3, y1 = static_cast<int>(kPanelY1 * px.y) - 3;
    auto in_panel = [&](int x, int y) { return x >= x0 - 6 && x < x1 + 6 && y >= y0 - 6 && y < y1 + 6; };
    for (std::size_t i = 1; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        const std::string name = "at scale " + std::string(i == 1 ? "0.75" : "0.5");
        // The UI, text included, is the same to the pixel.
        int ui_worst = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                for (int c = 0; c < 3; ++c) ui_worst = std::max(ui_worst, std::abs(p.at(x, y)[c] - full.at(x, y)[c]));
        check(ui_worst <= 2, name + ": the UI panel differs by at most " + std::to_string(ui_worst) + " from the full picture's");
        // The world, block by block outside the panel: as bright and as coloured as at full size.
        constexpr int kBlock = 24;
        double world_worst = 0.0;
        for (int by = 0; by + kBlock <= px.y; by += kBlock)
            for (int bx = 0; bx + kBlock <= px.x; bx += kBlock) {
                if (in_panel(bx, by) || in_panel(bx + kBlock - 1, by + kBlock - 1)) continue;
                double sum[3] = {0, 0, 0};
                for (int y = by; y < by + kBlock; ++y)
                    for (int x = bx; x < bx + kBlock; ++x)
                        for (int c = 0; c < 3; ++c) sum[c] += p.at(x, y)[c] - full.at(x, y)[c];
                for (double d : sum) world_worst = std::max(world_worst, std::abs(d) / (kBlock * kBlock));
            }
        // (A world left in a corner of the window, or shifted, is off by 100 and more.)
        check(world_worst < 24.0, name + ": every " + std::to_string(kBlock) + "-pixel block of the world within " +
                                      std::to_string(static_cast<int>(world_worst + 0.5)) + " of the full picture's");
    }

    // The far cascade kept for a frame: the camera moves 2 units (within the jump that redraws
    // it), and the frame reading the kept map must look like the one drawing it afresh.
    Renderer& r = render.renderer();
    r.render_scale = 1.0f;
    auto frame_at = [&](float z, int interval) {
        r.far_shadow_interval = interval;
        cam.transform().set_position({0.0f, 4.0f, -6.0f + z});
        focus.transform().set_position({0.0f, 0.5f, 6.0f + z});
        r.render(s, px.x, px.y);
        return r.read_pixels(px.x, px.y);
    };
    frame_at(0.0f, 1);  // drawn at z 0
    const auto kept = frame_at(2.0f, 2);  // keeps the map of z 0
    const auto fresh = frame_at(2.0f, 1);
    auto worst_block = [&](const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
        constexpr int kBlock = 16;
        double worst = 0.0;
        for (int by = 0; by + kBlock <= px.y; by += kBlock)
            for (int bx = 0; bx + kBlock <= px.x; bx += kBlock) {
                double sum = 0.0;
                for (int y = by; y < by + kBlock; ++y)
                    for (int x = bx; x < bx + kBlock; ++x)
                        for (int c = 0; c < 3; ++c) {
                            const std::size_t i = (static_cast<std::size_t>(y) * px.x + x) * 4 + c;
                            sum += std::abs(a[i] - b[i]);
                        }
                worst = std::max(worst, sum / (kBlock * kBlock * 3));
            }
        return worst;
    };
    const double kept_off = worst_block(kept, fresh);
    // (Reading the kept map with the new frame's matrix puts the far shadows 2 units off: about 19.)
    check(kept_off < 4.0, "the frame keeping the far shadow map: every block within " + std::to_string(kept_off) +
                              " of a fresh frame's");
    return failures ? 1 : 0;
}
