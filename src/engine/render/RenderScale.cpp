/*
 * Picks the 3D world's resolution scale from a request or the GL renderer's name, then turns it
 * into framebuffer and shadow map sizes.
 */
#include "engine/render/RenderScale.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace engine {

namespace {

// A scale the sizes can use: kMin..1, and 1 for one that is no number.
float held(float scale) { return std::isfinite(scale) ? std::clamp(scale, RenderScale::kMin, 1.0f) : 1.0f; }

}  // namespace

bool RenderScale::is_software(std::string_view gl_renderer) {
    std::string name(gl_renderer);
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // "Software Rasterizer" is what Mesa's swrast reports through GLX.
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"})
        if (name.find(cpu) != std::string::npos) return true;
    return false;
}

float RenderScale::choose(std::optional<float> asked, std::string_view gl_renderer) {
    // A request that is NaN or infinite counts as none.
    if (asked && std::isfinite(*asked)) return std::clamp(*asked, kMin, 1.0f);
    return is_software(gl_renderer) ? kSoftware : 1.0f;
}

glm::ivec2 RenderScale::scaled_size(glm::ivec2 window, float scale) {
    scale = held(scale);
    auto side = [&](int pixels) {
        if (pixels <= 0) return 0;
        // 1280 x 720 at 0.75 becomes 960 x 540. One pixel at 0.25 rounds to 0 and is raised to 1.
        return std::clamp(static_cast<int>(std::lround(static_cast<float>(pixels) * scale)), 1, pixels);
    };
    return {side(window.x), side(window.y)};
}

int RenderScale::shadow_map_size(int full, float scale) {
    scale = held(scale);
    // At 0.25, 512 would give 128 and is raised to 256. A full size already below the minimum is
    // its own floor, so the map is never enlarged.
    return std::max(std::min(full, kMinShadowMap), static_cast<int>(std::lround(static_cast<float>(full) * scale)));
}

}  // namespace engine
