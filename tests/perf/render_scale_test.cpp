// The world's render scale: which GL gets the lower one, what the option may ask for, and the
// size of the world's framebuffer it gives.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "engine/render/RenderScale.h"
#include "support/Parse_Options.h"

using engine::RenderScale;

namespace {

// Tables of inputs and expected results check the render scale one step at a time: renderer string
// to software or hardware, asked scale and renderer to the scale used, then that scale applied to
// a window and to a shadow map. The last test takes the command line route and checks what ends up
// in the options. The steps are called separately with literal inputs, so a failure points at one
// of them, and each message prints the failing case.
constexpr const char* kLlvmpipe = "llvmpipe (LLVM 15.0.6, 256 bits)";
// This hardware name also contains "LLVM", so matching on that word alone would wrongly put the
// card among the software renderers.
constexpr const char* kHardware = "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)";
}  // namespace

TEST(RenderScale, SoftwareRenderersAreToldFromHardwareOnes) {
    struct Case {
        const char* renderer;
        bool software;
    };
    // "LLVMPIPE" shows that letter case must not matter, and the empty name that an unknown
    // renderer counts as hardware.
    for (const Case& c : {Case{kLlvmpipe, true}, Case{"softpipe", true}, Case{"Software Rasterizer", true},
                          Case{"Mesa X11 swrast", true}, Case{"Google SwiftShader", true}, Case{"LLVMPIPE", true},
                          Case{kHardware, false}, Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                          Case{"NVIDIA GeForce GTX 1080/PCIe/SSE2", false}, Case{"WebKit WebGL", false}, Case{"", false}})
        EXPECT_EQ(RenderScale::is_software(c.renderer), c.software) << c.renderer;
}

TEST(RenderScale, AnAskedScaleWinsOverTheRenderersDefault) {
    struct Case {
        std::optional<float> asked;
        const char* renderer;
        float scale;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Out of range requests are clamped, 0.01 up to kMin and 3.0 down to 1. NaN counts as no
    // request, so the renderer's default applies; a NaN result would fail, since it never compares
    // equal.
    for (const Case& c : {Case{std::nullopt, kLlvmpipe, RenderScale::kSoftware}, Case{std::nullopt, kHardware, 1.0f},
                          Case{std::nullopt, "", 1.0f}, Case{1.0f, kLlvmpipe, 1.0f}, Case{0.5f, kLlvmpipe, 0.5f},
                          Case{0.5f, kHardware, 0.5f}, Case{0.01f, kHardware, RenderScale::kMin}, Case{3.0f, kLlvmpipe, 1.0f},
                          Case{nan, kLlvmpipe, RenderScale::kSoftware}, Case{nan, kHardware, 1.0f}})
        EXPECT_EQ(RenderScale::choose(c.asked, c.renderer), c.scale)
            << (c.asked ? std::to_string(*c.asked) : "none") << " on " << c.renderer;
}

TEST(RenderScale, TheWorldsFramebufferIsNeverEmptyNorLargerThanTheWindow) {
    struct Case {
        glm::ivec2 window;
        float scale;
        glm::ivec2 world;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Sides round to nearest: 541 * 0.75 = 405.75 gives 406. A side of 1 at 0.25 would round to 0
    // but is held at 1, while a zero or negative side gives 0. Scale 0 acts as a quarter, 540 to
    // 135.
    for (const Case& c : {Case{{540, 960}, 1.0f, {540, 960}}, Case{{540, 960}, 0.75f, {405, 720}},
                          Case{{540, 960}, 0.5f, {270, 480}}, Case{{541, 961}, 0.75f, {406, 721}},
                          Case{{1, 1}, 0.25f, {1, 1}}, Case{{3, 1000}, 0.25f, {1, 250}}, Case{{0, 960}, 0.75f, {0, 720}},
                          Case{{540, 960}, 0.0f, {135, 240}}, Case{{540, 960}, 2.0f, {540, 960}},
                          Case{{540, 960}, inf, {540, 960}}, Case{{-5, 960}, 0.75f, {0, 720}}})
        EXPECT_EQ(RenderScale::scaled_size(c.window, c.scale), c.world)
            << c.window.x << " x " << c.window.y << " at " << c.scale;
}

TEST(RenderScale, ShadowCascadesShrinkWithTheWorldButNeverBelowAFloor) {
    struct Case {
        int full;
        float scale;
        int texels;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 600 * 0.3 = 180 is raised to 256, but 128 stays 128: the floor never enlarges a map beyond
    // its full size.
    for (const Case& c : {Case{1024, 1.0f, 1024}, Case{1024, 0.75f, 768}, Case{1024, 0.5f, 512}, Case{1024, 0.25f, 256},
                          Case{1024, 0.1f, 256}, Case{2048, 0.75f, 1536}, Case{600, 0.3f, 256}, Case{128, 0.5f, 128},
                          Case{1024, nan, 1024}, Case{1024, 4.0f, 1024}})
        EXPECT_EQ(RenderScale::shadow_map_size(c.full, c.scale), c.texels) << c.full << " at " << c.scale;
}

TEST(RenderScale, TheOptionTakesAShareFromAQuarterToOne) {
    struct Case {
        std::string value;
        std::optional<float> scale;  // none: refused
    };
    // Unlike choose, the option refuses what is out of range instead of clamping it.
    for (const Case& c : {Case{"1", 1.0f}, Case{"0.75", 0.75f}, Case{"0.25", 0.25f}, Case{"0.2", std::nullopt},
                          Case{"1.5", std::nullopt}, Case{"0", std::nullopt}, Case{"nan", std::nullopt},
                          Case{"inf", std::nullopt}, Case{"half", std::nullopt}}) {
        app::AppOptions o;
        const auto stop = test_options::Parse({"--render-scale", c.value}, o);
        EXPECT_EQ(!stop.has_value(), c.scale.has_value()) << c.value;
        if (c.scale) {
            EXPECT_EQ(o.render_scale, c.scale) << c.value;
        }
    }
    app::AppOptions unset;
    EXPECT_FALSE(test_options::Parse({}, unset).has_value());
    EXPECT_FALSE(unset.render_scale.has_value());  // the renderer's own choice
}
