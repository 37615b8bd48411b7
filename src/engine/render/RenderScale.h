#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <string_view>

namespace engine {

// How much of the window's resolution the 3D world is drawn at before it is scaled up to the
// window. A software GL pays for every fragment, so there the world is drawn smaller; the UI is
// always drawn at the window's own size, so text and icons stay sharp.
class RenderScale {
public:
    static constexpr float kSoftware = 0.75f;  // each side: 56 % of the fragments
    static constexpr float kMin = 0.25f;       // below this the picture is mush

    // Whether GL_RENDERER names a renderer that runs on the CPU (Mesa's llvmpipe, softpipe and
    // swrast, SwiftShader).
    static bool is_software(std::string_view gl_renderer);
    // The asked scale wins (held to kMin..1); without one, kSoftware on a software renderer and
    // 1 on anything else.
    static float choose(std::optional<float> asked, std::string_view gl_renderer);
    // The world's framebuffer for a window of `window` pixels: each side scaled and rounded, and
    // at least one pixel while the window has any.
    static glm::ivec2 scaled_size(glm::ivec2 window, float scale);
    // Texels a side of a shadow cascade for a world drawn at `scale`: `full` scaled alike, so a
    // shadow edge covers as many drawn pixels as at full size; never below kMinShadowMap.
    static constexpr int kMinShadowMap = 256;
    static int shadow_map_size(int full, float scale);
};

}  // namespace engine
