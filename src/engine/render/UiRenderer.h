#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/FontAtlas.h"

namespace engine {

class Scene;

// Draws every active UI canvas of a scene over the frame: images (procedural pictures by sprite
// name, cut by fill amount) and text, in canvas draw order, in one pass. The geometry is built
// on the CPU (build(), usable without GL); draw() needs a current GL 3.3 context.
// Without the UI font text is skipped (one log line), everything else still draws.
class UiRenderer {
public:
    struct Vertex {
        glm::vec2 pos;    // UI screen units (window coordinates), origin top-left, y down
        glm::vec2 uv;     // atlas uv for glyphs, -1..1 across the shape otherwise
        glm::vec4 color;
        glm::vec4 shape;  // kind, half width, half height, corner radius (screen units)
    };
    enum Kind {
        kSolid = 0, kGlyph = 1, kCircle = 2, kRing = 3, kRounded = 4, kStar = 5, kHeart = 6, kTick = 7,
        kCross = 8, kLock = 9, kArrow = 10, kHappy = 11, kSad = 12, kPause = 13, kPlay = 14, kSkip = 15,
        kJump = 16, kGear = 17, kHome = 18, kMusic = 19, kSound = 20, kVibration = 21, kSlash = 22, kVideo = 23,
    };
    // The shape an Image's sprite name draws; unknown names draw a rounded rectangle.
    static Kind kind_of(const std::string& sprite);

    // Loads the UI font; the GL objects are made on the first draw.
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Draws the scene's UI over the whole current framebuffer of the given pixel size; the layout
    // follows the UI system's screen size (the window's, where pointers land). Throws
    // std::runtime_error when the shader cannot be built.
    void draw(Scene& scene, int width, int height);
    long last_triangles() const { return last_triangles_; }

    // The triangles (three vertices each) for the scene's UI on the UI system's screen (the
    // reference resolution without one). Text needs a loaded font.
    static void build(Scene& scene, const FontAtlas* font, std::vector<Vertex>& out);

    const FontAtlas& font() const { return font_; }

private:
    void ensure_gl();

    // Four programs of the one shader: glyphs, circles and rings, rectangles, and the icons
    // (ui.frag says why).
    struct Program {
        unsigned id = 0;
        int u_screen = -1, u_density = -1;
    };
    static constexpr int kPrograms = 4;
    static int program_of(float kind);

    FontAtlas font_;
    std::vector<Vertex> vertices_;
    Program programs_[kPrograms];
    unsigned vao_ = 0, vbo_ = 0, font_tex_ = 0;
    std::size_t capacity_ = 0;
    long last_triangles_ = 0;
};

}  // namespace engine
