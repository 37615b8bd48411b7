/*
 * Turns the scene's images and texts into one list of triangles and draws it over the framebuffer.
 * Each frame, build() walks the canvases and appends six vertices per quad; draw() uploads them
 * and issues one call per run of quads that share a shader program. The shape value in each vertex
 * tells which picture it belongs to and so which program draws it. Depth testing is off, so the
 * order of the list alone decides what covers what. GL objects are made on the first draw that has
 * something to show.
 */
#include "engine/render/UiRenderer.h"

#include "engine/render/ShaderProgram.h"
#include "engine/render/Shaders.h"

#include "engine/render/GL.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

using ui::Canvas;
using ui::RectTransform;
using ui::UiRect;

// The kind travels as a vertex float, so adding 0.5 before the cast rounds it: 2.9999 becomes 3,
// not 2. The result indexes programs_ and must agree with the UI_SHAPES groups that ensure_gl()
// compiles.
int UiRenderer::program_of(float kind) {
    switch (static_cast<int>(kind + 0.5f)) {
        case kGlyph: return 0;
        case kCircle:
        case kRing: return 1;
        case kSolid:
        case kRounded: return 2;
        default: return 3;
    }
}

UiRenderer::Kind UiRenderer::kind_of(const std::string& sprite) {
    static const std::pair<const char*, Kind> kNames[] = {
        {"", UiRenderer::kSolid},         {"square", UiRenderer::kSolid},     {"circle", UiRenderer::kCircle},
        {"ring", UiRenderer::kRing},      {"rounded", UiRenderer::kRounded},  {"star", UiRenderer::kStar},
        {"heart", UiRenderer::kHeart},    {"tick", UiRenderer::kTick},        {"cross", UiRenderer::kCross},
        {"lock", UiRenderer::kLock},      {"arrow", UiRenderer::kArrow},      {"emoji_happy", UiRenderer::kHappy},
        {"emoji_sad", UiRenderer::kSad},  {"pause", UiRenderer::kPause},    {"play", UiRenderer::kPlay},
        {"skip", UiRenderer::kSkip},      {"jump", UiRenderer::kJump},        {"gear", UiRenderer::kGear},
        {"home", UiRenderer::kHome},      {"music", UiRenderer::kMusic},      {"sound", UiRenderer::kSound},
        {"vibration", UiRenderer::kVibration}, {"slash", UiRenderer::kSlash}, {"video", UiRenderer::kVideo},
    };
    for (const auto& [name, kind] : kNames)
        if (sprite == name) return kind;
    // An unknown sprite name still shows up, as a rounded box.
    return UiRenderer::kRounded;
}

namespace {

// Two triangles for a canvas-space quad (lower-left a, upper-right b) given in a layout space.
void push_quad(std::vector<UiRenderer::Vertex>& out, const Canvas& canvas, const ui::UiXform& xf, glm::vec2 a,
               glm::vec2 b, glm::vec2 uv_a, glm::vec2 uv_b, glm::vec4 color, glm::vec4 shape) {
    // Only two corners are transformed and the other two are put together from them, so quads stay
    // aligned with the screen's axes.
    const glm::vec2 p00 = canvas.canvas_to_screen(xf.apply(a));
    const glm::vec2 p11 = canvas.canvas_to_screen(xf.apply(b));
    const glm::vec2 p10(p11.x, p00.y), p01(p00.x, p11.y);
    const UiRenderer::Vertex v00{p00, uv_a, color, shape}, v11{p11, uv_b, color, shape};
    const UiRenderer::Vertex v10{p10, {uv_b.x, uv_a.y}, color, shape}, v01{p01, {uv_a.x, uv_b.y}, color, shape};
    // draw() steps through the list in sixes and reads the shape of the first vertex alone, so a
    // quad must stay six vertices with one shape.
    out.insert(out.end(), {v00, v10, v11, v00, v11, v01});
}

void build_image(const ui::Image& img, const RectTransform::Placement& pl, std::vector<UiRenderer::Vertex>& out) {
    const glm::vec4 c = img.drawn_color();
    if (c.a <= 0.0f || img.fill_amount <= 0.0f) return;
    const UiRect r = pl.local;
    if (r.size().x <= 0.0f || r.size().y <= 0.0f) return;
    const Canvas& canvas = *pl.canvas;
    const float k = canvas.scale_factor();
    // Half the full size in framebuffer-independent screen units, taken before the fill cuts it,
    // so the shape keeps its proportions. The absolute value lets a mirrored scale through.
    const glm::vec2 half_px = glm::abs(pl.to_canvas.scale) * r.size() * 0.5f * k;
    if (half_px.x <= 0.0f || half_px.y <= 0.0f) return;
    const float fill = std::min(img.fill_amount, 1.0f);
    // Cuts the picture from the right instead of squeezing it: at fill 0.25 a box 200 wide gets a
    // quad 50 wide, with uv x running from -1 to -0.5.
    const glm::vec2 b(r.min.x + r.size().x * fill, r.max.y);
    const float radius_px = img.corner_radius * std::abs(pl.to_canvas.scale.y) * k;
    const glm::vec4 shape(static_cast<float>(UiRenderer::kind_of(img.sprite)), half_px.x, half_px.y, radius_px);
    push_quad(out, canvas, pl.to_canvas, r.min, b, {-1.0f, -1.0f}, {-1.0f + 2.0f * fill, 1.0f}, c, shape);
}

void build_text(const ui::Text& t, const RectTransform::Placement& pl, const FontAtlas& font,
                std::vector<UiRenderer::Vertex>& out) {
    const glm::vec4 c = t.drawn_color();
    if (c.a <= 0.0f || t.text.empty() || t.font_size <= 0.0f) return;
    const std::u32string all = FontAtlas::decode_utf8(t.text);
    // The lines are views into `all`, which must outlive them and stay unchanged.
    std::vector<std::u32string_view> lines;
    std::size_t start = 0;
    // Runs one step past the last character so the final line is closed too. "a\nb" gives two
    // lines, and a trailing newline gives an empty last line that still takes up height.
    for (std::size_t i = 0; i <= all.size(); ++i)
        if (i == all.size() || all[i] == U'\n') {
            lines.emplace_back(all.data() + start, i - start);
            start = i + 1;
        }
    float k = t.font_size / font.pixel_height();  // layout units per atlas pixel
    const UiRect r = pl.local;
    // One factor for all lines, set by the widest, so they keep the same size: 300 units of text
    // in a box of 200 shrinks to two thirds. It never enlarges, and it must come before the line
    // height below, which uses k.
    if (t.shrink_to_fit && r.size().x > 0.0f) {
        float widest = 0.0f;
        for (auto line : lines) widest = std::max(widest, font.measure_line(line) * k);
        if (widest > r.size().x) k *= r.size().x / widest;
    }
    // With a scaled advance of 30, ascent 20 and descent -5, the glyph box is 25 high; half of the
    // spare 5 goes above it, so the first baseline lies 22.5 below the top.
    const float advance = font.line_advance() * k;
    const float block = advance * static_cast<float>(lines.size());
    // Y points up here, so the block starts at the box's maximum and later lines subtract from it.
    float top = r.max.y;
    if (t.valign == ui::Text::VAlign::Middle) top = r.center().y + block * 0.5f;
    if (t.valign == ui::Text::VAlign::Bottom) top = r.min.y + block;
    const glm::vec4 shape(static_cast<float>(UiRenderer::kGlyph), 0.0f, 0.0f, 0.0f);
    std::vector<FontAtlas::Quad> quads;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        quads.clear();
        const float w = font.layout_line(lines[n], &quads) * k;
        float x = r.min.x;
        if (t.align == ui::Text::Align::Center) x = r.center().x - w * 0.5f;
        if (t.align == ui::Text::Align::Right) x = r.max.x - w;
        // Centre the ascender-to-descender box of each line in its advance.
        const float baseline = top - advance * static_cast<float>(n) - (advance - (font.ascent() - font.descent()) * k) * 0.5f -
                               font.ascent() * k;
        for (const FontAtlas::Quad& q : quads)
            push_quad(out, *pl.canvas, pl.to_canvas, glm::vec2(x, baseline) + q.min * k,
                      glm::vec2(x, baseline) + q.max * k, q.uv_min, q.uv_max, c, shape);
    }
}

}  // namespace

UiRenderer::UiRenderer() { font_.load_default(); }

UiRenderer::~UiRenderer() {
    // The first program's id doubles as the sign that ensure_gl() succeeded. While it is zero
    // there is nothing to free and no GL call is made; otherwise the context must still be
    // current.
    if (!programs_[0].id) return;
    for (const Program& p : programs_)
        if (p.id) glDeleteProgram(p.id);
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    if (font_tex_) glDeleteTextures(1, &font_tex_);
}

// Replaces what `out` held but keeps its memory for reuse between frames. With no usable font,
// texts are skipped and images still appear.
void UiRenderer::build(Scene& scene, const FontAtlas* font, std::vector<Vertex>& out) {
    out.clear();
    Canvas::walk(scene, [&](GameObject& go, Canvas&) {
        RectTransform::Placement pl;
        if (!RectTransform::place(go, pl)) return;
        for (const auto& comp : go.components()) {
            // Disabled components and those waiting to be destroyed are left out; the rest draw in
            // component order within an object.
            if (comp->is_destroy_requested() || !comp->enabled()) continue;
            if (auto* img = dynamic_cast<const ui::Image*>(comp.get()))
                build_image(*img, pl, out);
            else if (auto* txt = dynamic_cast<const ui::Text*>(comp.get()); txt && font && font->ok())
                build_text(*txt, pl, *font, out);
        }
    });
}

void UiRenderer::ensure_gl() {
    if (programs_[0].id) return;
    for (int group = 0; group < kPrograms; ++group) {
        // Each program compiles the same source for a different group. The define can lead the
        // source because link_shader_program() puts the #version line ahead of it.
        const std::string source = "#define UI_SHAPES " + std::to_string(group) + "\n" + shaders::kUiFrag;
        Program& p = programs_[group];
        try {
            p.id = link_shader_program(shaders::kUiVert, source.c_str());
        } catch (...) {
            // Zeroing the ids as well as deleting the programs lets the next draw start over and
            // keeps the destructor from deleting them twice.
            for (Program& made : programs_) {
                if (made.id) glDeleteProgram(made.id);
                made.id = 0;
            }
            throw;
        }
        p.u_screen = glGetUniformLocation(p.id, "u_screen");
        p.u_density = glGetUniformLocation(p.id, "u_density");
        // The font is always on texture unit 0: said once, the program keeps it.
        glUseProgram(p.id);
        glUniform1i(glGetUniformLocation(p.id, "u_font"), 0);
    }

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, shape)));
    glBindVertexArray(0);

    glGenTextures(1, &font_tex_);
    glBindTexture(GL_TEXTURE_2D, font_tex_);
    // Atlas rows are tightly packed single bytes. With GL's default alignment of 4, a width of 250
    // would be read as 252 bytes a row and the glyphs would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (font_.ok())
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_.width(), font_.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     font_.bitmap().data());
    else {
        // A single empty texel gives the sampler a valid texture when the font failed to load.
        const unsigned char blank = 0;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &blank);
    }
    // No mipmaps are uploaded, and GL's default minifying filter would need them for the texture
    // to be complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void UiRenderer::draw(Scene& scene, int width, int height) {
    // Cleared first, so a frame that returns early reports no triangles.
    last_triangles_ = 0;
    if (width <= 0 || height <= 0) return;
    // Vertices are in the UI system's screen units (where pointers land); the framebuffer may
    // have more pixels than that on a high-density display.
    const glm::vec2 screen = Canvas::screen_size();
    build(scene, &font_, vertices_);
    if (vertices_.empty()) return;
    ensure_gl();

    // These three switches are put back at the end; the blend function and viewport set below stay
    // as they are.
    const GLboolean depth = glIsEnabled(GL_DEPTH_TEST), blend = glIsEnabled(GL_BLEND), cull = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, width, height);

    for (const Program& p : programs_) {
        glUseProgram(p.id);
        glUniform2f(p.u_screen, screen.x, screen.y);
        // Framebuffer pixels per screen unit: 2560 pixels across a 1280-unit screen give 2.
        glUniform1f(p.u_density, static_cast<float>(width) / screen.x);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, font_tex_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const std::size_t bytes = vertices_.size() * sizeof(Vertex);
    if (bytes > capacity_) {
        // Allocates twice what is needed, so a UI that grows a little each frame doesn't
        // reallocate each time. The new storage is empty until the upload below.
        capacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    // In draw order, each run of quads of one group of shapes with its program.
    constexpr std::size_t kQuad = 6;
    // Two glyphs, a circle and a glyph make three calls, of 12, 6 and 6 vertices. Merging the
    // separate glyph runs would save a call but change what overlaps what.
    for (std::size_t first = 0; first < vertices_.size();) {
        const int group = program_of(vertices_[first].shape.x);
        std::size_t end = first + kQuad;
        while (end < vertices_.size() && program_of(vertices_[end].shape.x) == group) end += kQuad;
        glUseProgram(programs_[group].id);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(end - first));
        first = end;
    }
    glBindVertexArray(0);
    glUseProgram(0);
    last_triangles_ = static_cast<long>(vertices_.size() / 3);

    if (depth) glEnable(GL_DEPTH_TEST);
    if (!blend) glDisable(GL_BLEND);
    if (cull) glEnable(GL_CULL_FACE);
}

}  // namespace engine
