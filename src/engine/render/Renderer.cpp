/*
 * Draws one frame of a scene with OpenGL: shadow maps, opaque meshes, sky, see-through meshes and
 * billboards, then a filtered stretch into the window when the world was drawn smaller. render
 * works out camera, sun and cascades into a View, has the draw list gather instances and batches,
 * and hands these to the pass methods. Programs, meshes and the cloud noise are made in the
 * constructor; the shadow map, the world's framebuffer and the label font are made at first need.
 * The passes share GL state such as depth mask, culling and blending, so their order matters. A
 * current GL context is needed throughout, destruction included.
 */
#include "engine/render/Renderer.h"

#include "engine/render/GL.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshData.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderScale.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Shaders.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine {

namespace {

// Bilinear and clamped to the edge, for the bound 2D texture: the shadow maps, the world's
// own picture and the label font all read it so.
void filter_linear_clamped() {
    // GL's default minifying filter expects mipmaps; these textures have none and would count as
    // incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Quads per billboard instance: 6 vec4 (centre, right, up, colour, params, uv).
struct Board {
    // The constructor reads these as six attributes at steps of one vec4, so a field added or
    // moved here must be matched there. right and up are half extents: they reach from the centre
    // to the edge.
    glm::vec4 centre, right, up, color, params, uv;
};

// Turns a sprite name into the shape number that goes to the billboard shader in params.x.
// draw_billboards uses 0 and 1 for particles and 10 and 11 for label glyphs, so a new sprite must
// take none of those. A name found nowhere gives 9.
int sprite_shape(const std::string& name) {
    if (name == "circle") return 2;
    if (name == "ring") return 3;
    if (name == "star") return 4;
    if (name == "heart") return 5;
    if (name == "emoji_happy") return 6;
    if (name == "emoji_sad") return 7;
    if (name == "arrow") return 8;
    if (name == "blob") return 12;
    // The other faces of the emoji bubbles.
    static const char* const faces[] = {"emoji_grin", "emoji_wink", "emoji_cool", "emoji_star_eyes",
                                        "emoji_cry", "emoji_angry", "emoji_dizzy", "emoji_worried"};
    // The place in the list is the number: emoji_cry at index 4 gives 17. Reordering the faces
    // changes what is drawn, and the bound 8 must follow the list's length.
    for (int i = 0; i < 8; ++i)
        if (name == faces[i]) return 13 + i;
    return 9;
}

// Acts on the program in use, so glUseProgram comes first. GL ignores a location of -1, which
// stands for a name the program does not have.
void set_vec3(int loc, const glm::vec3& v) { glUniform3fv(loc, 1, glm::value_ptr(v)); }

// Decodes one UTF-8 code point; advances i. Bad bytes read as '?'.
unsigned next_code_point(const std::string& s, std::size_t& i) {
    // Read without a check, so the caller must pass i below s.size(). i moves on by at least one
    // byte, which lets the label loop end on bad text too.
    const auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    // The top bits of the lead byte tell how many bytes follow: 0xC3 >> 5 is 6, so one. A stray
    // continuation byte such as 0xA9 fits no pattern and gives -1.
    int extra = (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0) return '?';
    // Keeps the lead byte's own bits: five, four or three for one, two or three bytes to follow.
    // For C3 A9 that is 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
    unsigned cp = b & (0x3Fu >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so the next call starts at it and a
        // good character after a cut-off one survives.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) >> 6) != 2) return '?';
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

}  // namespace

// Glyphs of Latin text baked once from DejaVu Sans Bold for world labels.
struct Renderer::Font {
    static constexpr int kSize = 512;
    // Covers code points 32 to 255; chars is indexed by code point minus kFirst, so anything
    // outside must be replaced before the lookup.
    static constexpr int kFirst = 32, kCount = 224;  // ASCII and Latin-1
    static constexpr float kPixelHeight = 48.0f;
    stbtt_packedchar chars[kCount];
    // Stays false when no font file is found or baking fails. The Font object exists even then, so
    // draw_billboards has to test this as well as the pointer.
    bool ok = false;
};

// What one call of render works out about camera, light and surroundings, handed read-only to the
// passes. It lasts for one frame; the far cascade's matrix may be needed longer and is kept in
// far_light_vp_.
struct Renderer::View {
    glm::mat4 view, proj, view_proj;
    // The two shadow cascades: near (crisp round the target) and far (the course ahead).
    std::array<glm::mat4, 2> light_vp;
    glm::vec3 cam_pos, cam_right, cam_up, cam_forward;
    // sun_dir is the way the light travels, from the sun to the ground, so the light's eye is
    // found by going against it.
    glm::vec3 sun_dir, sun_color;
    float shadow_strength;
    Environment::Values env;
};

// Asks the driver by name at each call, so it stays right without any table of locations to
// maintain.
int Renderer::Program::loc(const char* name) const { return glGetUniformLocation(id, name); }

Renderer::Renderer() {
    lit_.id = link_shader_program(shaders::kLitVert, shaders::kLitFrag);
    depth_.id = link_shader_program(shaders::kDepthVert, shaders::kDepthFrag);
    sky_.id = link_shader_program(shaders::kSkyVert, shaders::kSkyFrag);
    board_.id = link_shader_program(shaders::kBoardVert, shaders::kBoardFrag);
    upscale_.id = link_shader_program(shaders::kUpscaleVert, shaders::kUpscaleFrag);

    // One instance buffer serves all meshes: draw_batches refills it at each call and points the
    // attributes at the range of the batch being drawn.
    glGenBuffers(1, &instance_vbo_);
    constexpr int kDetails = static_cast<int>(MeshData::Detail::Count);
    // One counter runs over all pairs of kind and detail: the quotient is the kind, the remainder
    // the detail. With three details, k = 7 would be kind 2, detail 1. draw_batches looks meshes
    // up by the same two indices.
    for (int k = 0; k < static_cast<int>(MeshKind::Count) * kDetails; ++k) {
        const auto detail = static_cast<MeshData::Detail>(k % kDetails);
        const MeshData data = MeshData::build(static_cast<MeshKind>(k / kDetails), detail);
        Mesh& m = meshes_[static_cast<std::size_t>(k / kDetails)][static_cast<std::size_t>(k % kDetails)];
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ibo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshData::Vertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        // A vertex array remembers the buffer bound when the pointer is set, so binding
        // instance_vbo_ further down leaves position and normal reading from m.vbo.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshData::Vertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshData::Vertex),
                              reinterpret_cast<void*>(offsetof(MeshData::Vertex, normal)));
        // The index buffer's binding is stored in the vertex array, so it must be made while m.vao
        // is bound; draw_batches then gets it back with the vertex array alone.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
        // Locations 2 to 8 take the instance data and step once per instance. Their pointers are
        // left to draw_batches, because the offsets depend on the batch.
        for (int a = 2; a <= 8; ++a) {
            glEnableVertexAttribArray(static_cast<unsigned>(a));
            glVertexAttribDivisor(static_cast<unsigned>(a), 1);
        }
        m.index_count = static_cast<int>(data.indices.size());
        m.triangles = static_cast<long>(data.triangle_count());
    }

    glGenVertexArrays(1, &board_vao_);
    glGenBuffers(1, &board_vbo_);
    glBindVertexArray(board_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, board_vbo_);
    // All six attributes step per instance and none per corner, so the vertex shader has to tell
    // the strip's four corners apart by vertex number.
    for (unsigned a = 0; a < 6; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(Board), reinterpret_cast<void*>(sizeof(glm::vec4) * a));
    }
    // A core profile draws nothing without a vertex array bound. The sky and upscale triangles
    // take no attributes, so they bind this empty one.
    glGenVertexArrays(1, &empty_vao_);
    glBindVertexArray(0);

    // Tiling value noise for the clouds, made once: a texture fetch is far cheaper per pixel
    // than hashing in the shader on a software renderer.
    constexpr int kNoise = 128, kCell = 4;
    // One random value at every fourth texel: 128 / 4 = 32, so 32 by 32 values.
    std::vector<float> lattice((kNoise / kCell) * (kNoise / kCell));
    // The fixed seed gives the same clouds at each run. It must not be zero, as xorshift would
    // then yield nothing but zeros.
    std::uint32_t h = 0x2545F491u;
    for (float& f : lattice) {
        h ^= h << 13, h ^= h >> 17, h ^= h << 5;
        f = static_cast<float>(h & 0xFFFF) / 65535.0f;
    }
    std::vector<unsigned char> noise(kNoise * kNoise);
    const int cells = kNoise / kCell;
    for (int y = 0; y < kNoise; ++y)
        for (int x = 0; x < kNoise; ++x) {
            // The texel's place inside its cell, from 0 to below 1: x = 6 lies in cell 1 with fx =
            // 0.5.
            const float fx = static_cast<float>(x % kCell) / kCell, fy = static_cast<float>(y % kCell) / kCell;
            const int cx = x / kCell, cy = y / kCell;
            // Wraps at the far edges: for x = 127, cx + 1 is 32 and reads column 0. Opposite sides
            // therefore join without a seam when the texture repeats.
            auto at = [&](int i, int j) { return lattice[static_cast<std::size_t>((j % cells) * cells + (i % cells))]; };
            // Eases the blend so that its slope is zero at the lattice values, which hides the
            // grid: fx = 0.25 becomes 0.15625.
            const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
            const float top = at(cx, cy) + (at(cx + 1, cy) - at(cx, cy)) * sx;
            const float bottom = at(cx, cy + 1) + (at(cx + 1, cy + 1) - at(cx, cy + 1)) * sx;
            noise[static_cast<std::size_t>(y * kNoise + x)] = static_cast<unsigned char>((top + (bottom - top) * sy) * 255.0f);
        }
    glGenTextures(1, &noise_tex_);
    glBindTexture(GL_TEXTURE_2D, noise_tex_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kNoise, kNoise, 0, GL_RED, GL_UNSIGNED_BYTE, noise.data());
    // Plain bilinear: the clouds fade out before the horizon, where mipmaps would matter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

// The GL context must still be current. RenderSystem declares window_ before renderer_, and
// members go in reverse order, so the renderer is destroyed before the window.
Renderer::~Renderer() {
    for (auto& pair : meshes_)
        for (auto& m : pair) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
        }
    glDeleteBuffers(1, &instance_vbo_);
    glDeleteVertexArrays(1, &board_vao_);
    glDeleteBuffers(1, &board_vbo_);
    glDeleteVertexArrays(1, &empty_vao_);
    // The targets and the font texture are made on demand, so a renderer that had no use for one
    // has no name to delete.
    if (shadow_fbo_) glDeleteFramebuffers(1, &shadow_fbo_);
    if (shadow_tex_) glDeleteTextures(1, &shadow_tex_);
    if (world_fbo_) glDeleteFramebuffers(1, &world_fbo_);
    if (world_colour_) glDeleteTextures(1, &world_colour_);
    if (world_depth_) glDeleteRenderbuffers(1, &world_depth_);
    if (font_tex_) glDeleteTextures(1, &font_tex_);
    if (noise_tex_) glDeleteTextures(1, &noise_tex_);
    for (Program* p : {&lit_, &depth_, &sky_, &board_, &upscale_}) glDeleteProgram(p->id);
}

// Makes the depth texture and its framebuffer for cascades of size by size texels, and does
// nothing when they already have that size. On a rebuild framebuffer 0 is left bound, so the
// shadow pass binds its own target afterwards.
void Renderer::ensure_shadow_target(int size) {
    if (shadow_fbo_ && shadow_size_ == size) return;
    // The new texture does not hold the old far map, so what the cadence remembers about that map
    // no longer applies.
    far_cadence_.forget();
    if (shadow_fbo_) glDeleteFramebuffers(1, &shadow_fbo_);
    if (shadow_tex_) glDeleteTextures(1, &shadow_tex_);
    shadow_size_ = size;
    glGenTextures(1, &shadow_tex_);
    glBindTexture(GL_TEXTURE_2D, shadow_tex_);
    // Both cascades side by side in one texture: near on the left, far on the right. Unsigned
    // integers: the one type both desktop GL and ES accept for a 24-bit depth texture.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 2 * shadow_size_, shadow_size_, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    filter_linear_clamped();
    // A fetch now returns the outcome of comparing a reference depth with the stored one, passing
    // where the reference is not farther. With the linear filter, neighbouring outcomes can be
    // blended into a softer edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadow_fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_tex_, 0);
    const GLenum no_colour = GL_NONE;  // glDrawBuffer is not in ES
    // There is no colour attachment; older desktop GL counts such a framebuffer as incomplete
    // unless colour drawing and reading are switched off.
    glDrawBuffers(1, &no_colour);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Gives the smaller world a colour texture, which the upscale pass samples, and a depth
// renderbuffer, which is not sampled. The GL names are kept for good; a new size only allots new
// storage. On false, render draws straight into the window in that same frame.
bool Renderer::ensure_world_target(int width, int height) {
    if (world_fbo_ && world_width_ == width && world_height_ == height) return true;
    if (!world_fbo_) {
        glGenFramebuffers(1, &world_fbo_);
        glGenTextures(1, &world_colour_);
        glGenRenderbuffers(1, &world_depth_);
    }
    world_width_ = width;
    world_height_ = height;
    glBindTexture(GL_TEXTURE_2D, world_colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    filter_linear_clamped();
    glBindRenderbuffer(GL_RENDERBUFFER, world_depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, world_fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, world_colour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, world_depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        // Drawn at full size from now on: slower, never wrong.
        Log::error("render: the driver refuses the world's own framebuffer; drawing it at full size");
        render_scale = 1.0f;
    }
    return complete;
}

void Renderer::ensure_font() {
    if (font_) return;
    // Set before anything can fail: a missing or unusable font is then logged once, not at each
    // frame with a label in it.
    font_ = std::make_unique<Font>();
    std::vector<unsigned char> ttf;
    // The first file that opens is taken; the regular weight stands in for a missing bold one.
    for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            ttf.assign(std::istreambuf_iterator<char>(in), {});
            break;
        }
    }
    if (ttf.empty()) {
        Log::error("render: DejaVu Sans not found; world labels are not drawn (install fonts-dejavu-core)");
        return;
    }
    std::vector<unsigned char> bitmap(static_cast<std::size_t>(Font::kSize) * Font::kSize);
    stbtt_pack_context pc;
    // Stride 0 means rows without gaps. The padding of 2 texels keeps the linear filter from
    // picking up a neighbouring glyph.
    if (!stbtt_PackBegin(&pc, bitmap.data(), Font::kSize, Font::kSize, 0, 2, nullptr)) return;
    stbtt_PackSetOversampling(&pc, 1, 1);
    const int ok = stbtt_PackFontRange(&pc, ttf.data(), 0, Font::kPixelHeight, Font::kFirst, Font::kCount, font_->chars);
    stbtt_PackEnd(&pc);
    // Zero means that some glyph of the range did not fit into the atlas. Leaving here keeps ok
    // false, so no half-baked text is drawn.
    if (!ok) {
        Log::error("render: the label font could not be baked; world labels are not drawn");
        return;
    }
    glGenTextures(1, &font_tex_);
    glBindTexture(GL_TEXTURE_2D, font_tex_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Font::kSize, Font::kSize, 0, GL_RED, GL_UNSIGNED_BYTE, bitmap.data());
    filter_linear_clamped();
    font_->ok = true;
}

// Draws either the opaque or the see-through batches with the program in use, so the shadow and
// world passes can share it. The caller sets program, uniforms, blending and culling first. The
// whole instance list is uploaded whichever batches are picked, since b.first counts from its
// start.
void Renderer::draw_batches(const std::vector<DrawList::Instance>& instances, const std::vector<DrawList::Batch>& batches,
                            bool transparent_pass) {
    if (instances.empty()) return;
    int program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    // Looked up for the lit program alone; during the shadow pass it stays -1 and the per-batch
    // uniform is skipped.
    const int edges_loc = program == static_cast<int>(lit_.id) ? lit_.loc("u_edges") : -1;
    const std::size_t bytes = instances.size() * sizeof(DrawList::Instance);
    glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
    if (bytes > instance_capacity_) {
        // At least doubles, so a slowly growing scene does not need a larger buffer at each step:
        // with 1000 bytes held and 1100 needed it becomes 2000.
        instance_capacity_ = std::max(bytes, instance_capacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_capacity_), nullptr, GL_STREAM_DRAW);
    } else {
        // Orphan the old storage so the driver need not wait for the previous pass.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instance_capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
    for (const auto& b : batches) {
        if ((b.key.blend == DrawList::Blend::Transparent) != transparent_pass || b.count == 0) continue;
        const Mesh& m = meshes_[static_cast<std::size_t>(b.key.mesh)][static_cast<std::size_t>(b.key.detail)];
        if (edges_loc >= 0) glUniform1f(edges_loc, b.key.mesh == MeshKind::Box ? 1.0f : 0.0f);
        // Binding a vertex array does not change GL_ARRAY_BUFFER, so the pointers set below still
        // refer to instance_vbo_.
        glBindVertexArray(m.vao);
        // Moving the pointers to the batch's first instance does the work of a base-instance draw,
        // which ES 3.0 lacks. With b.first = 10 they start ten instances into the buffer.
        const std::size_t base = b.first * sizeof(DrawList::Instance);
        for (unsigned a = 0; a < 7; ++a)
            glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, sizeof(DrawList::Instance),
                                  reinterpret_cast<void*>(base + sizeof(glm::vec4) * a));
        glDrawElementsInstanced(GL_TRIANGLES, m.index_count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
        stats_.count_draw(m.triangles, static_cast<long>(b.count));
    }
}

// Fills what the opaque world left free with one triangle, handing the shader the inverse
// view-projection to get from screen back to world. render switches culling off first, so the
// triangle's winding does not matter.
void Renderer::draw_sky(const View& v) {
    glUseProgram(sky_.id);
    const glm::mat4 inv = glm::inverse(v.view_proj);
    glUniformMatrix4fv(sky_.loc("u_inv_view_proj"), 1, GL_FALSE, glm::value_ptr(inv));
    set_vec3(sky_.loc("u_top"), v.env.sky_top);
    set_vec3(sky_.loc("u_horizon"), v.env.sky_horizon);
    set_vec3(sky_.loc("u_bottom"), v.env.sky_bottom);
    set_vec3(sky_.loc("u_sun_dir"), v.sun_dir);
    set_vec3(sky_.loc("u_sun_color"), v.sun_color);
    // Unit 2 leaves the shadow map on unit 0 and the font's unit 1 alone. Unit 0 is made active
    // again because later code binds textures without choosing a unit.
    glUniform1i(sky_.loc("u_noise"), 2);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, noise_tex_);
    glActiveTexture(GL_TEXTURE0);
    glDepthFunc(GL_LEQUAL);
    // The sky must not leave depth behind. The mask has to come back on below, since glClear obeys
    // it too and the next depth clear would do nothing.
    glDepthMask(GL_FALSE);
    glBindVertexArray(empty_vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    stats_.count_draw(1);
    glDepthMask(GL_TRUE);
}

// Collects particles, sprites and label glyphs as quads in one list, sorts it by depth and draws
// it with one instanced call. Mixing the three before the sort is what lets them blend correctly
// over one another. params carries the shape number, the emissive flag and the shade.
void Renderer::draw_billboards(const Scene& scene, const View& v) {
    std::vector<Board> boards;
    scene.for_each_object_of_type<ParticleSystem>([&](const ParticleSystem& ps) {
        if (!ps.enabled()) return;
        for (const auto& p : ps.particles()) {
            const float s = ps.size_of(p) * 0.5f;
            const glm::vec4 c = ps.color_of(p);
            if (s <= 0.0f || c.a <= 0.0f) continue;
            Board b;
            b.centre = glm::vec4(p.position, 0);
            float shade = 1.0f;
            if (ps.look == ParticleSystem::Look::Flake) {
                // A square tumbling about two axes: turn in the view plane, squash by the flip.
                const float ca = std::cos(p.angle), sa = std::sin(p.angle);
                // Flips at another rate than it turns, shifted by the particle's lifetime, so
                // flakes with different lifetimes do not tumble in step.
                const float flip = std::cos(p.angle * 1.7f + p.lifetime * 5.0f);
                b.right = glm::vec4((v.cam_right * ca + v.cam_up * sa) * s, 0);
                // The height keeps at least 15 percent so that a flake seen edge on does not
                // vanish, while the shade follows the flip all the way: a flip of 0.05 gives
                // height factor 0.15 and shade 0.05.
                b.up = glm::vec4((-v.cam_right * sa + v.cam_up * ca) * s * std::max(0.15f, std::abs(flip)), 0);
                shade = std::abs(flip);
            } else {
                b.right = glm::vec4(v.cam_right * s, 0);
                b.up = glm::vec4(v.cam_up * s, 0);
            }
            b.color = c;
            b.params = glm::vec4(ps.look == ParticleSystem::Look::Flake ? 1.0f : 0.0f, ps.emissive ? 1.0f : 0.0f, shade, 0);
            b.uv = glm::vec4(0);
            boards.push_back(b);
        }
    });
    scene.for_each_object_of_type<SpriteRenderer>([&](const SpriteRenderer& sr) {
        if (!sr.enabled() || sr.color.a <= 0.0f) return;
        const Transform& t = sr.transform();
        const glm::vec3 sc = t.lossy_scale();
        // Half extents, as Board expects: a size of 2 by 1 with scale 3 by 1 gives 3 and 0.5.
        const glm::vec2 half = sr.size * glm::vec2(sc.x, sc.y) * 0.5f;
        if (half.x * half.y <= 0.0f) return;
        Board b;
        b.centre = glm::vec4(t.position(), 0);
        // A sprite that is no billboard lies in its transform's own plane. The axes are normalised
        // because the scale is already in half.
        const glm::vec3 r = sr.billboard ? v.cam_right : glm::normalize(t.right());
        const glm::vec3 u = sr.billboard ? v.cam_up : glm::normalize(t.up());
        b.right = glm::vec4(r * half.x, 0);
        b.up = glm::vec4(u * half.y, 0);
        b.color = sr.color;
        b.params = glm::vec4(static_cast<float>(sprite_shape(sr.sprite)), 0, 1, 0);
        b.uv = glm::vec4(0);
        boards.push_back(b);
    });
    const auto labels = scene.find_objects_of_type<WorldLabel>();
    // Checked ahead of the layout, so a scene without a visible label does not make ensure_font
    // read the font file.
    bool any_label = false;
    for (const WorldLabel* l : labels) any_label = any_label || (!l->text.empty() && l->enabled());
    if (any_label) ensure_font();
    if (any_label && font_ && font_->ok) {
        for (const WorldLabel* l : labels) {
            if (!l->enabled() || l->text.empty()) continue;
            const glm::vec3 anchor = l->transform().position() + l->offset;
            const Transform& lt = l->transform();
            const glm::vec3 sc = lt.lossy_scale();
            // A fixed label takes its scale through these two axes; a billboard label ignores the
            // scale and is sized by its height alone.
            const glm::vec3 right = l->billboard ? v.cam_right : glm::normalize(lt.right()) * sc.x;
            const glm::vec3 upv = l->billboard ? v.cam_up : glm::normalize(lt.up()) * sc.y;
            const glm::vec3 towards = l->billboard ? -v.cam_forward : -glm::normalize(lt.forward());
            // For example, a height of 0.96 over 48 font pixels gives 0.02 world units per pixel.
            const float unit = l->height / Font::kPixelHeight;  // world units per font pixel
            // Lay the line out in font pixels, then centre it on the anchor.
            struct G {
                float x0, y0, x1, y1;
                glm::vec4 uv;
            };
            std::vector<G> glyphs;
            float pen = 0.0f;
            for (std::size_t i = 0; i < l->text.size();) {
                unsigned cp = next_code_point(l->text, i);
                // The euro sign, U+20AC or 8364, lies beyond 255 and shows as '?'. This also keeps
                // the index into chars within bounds.
                if (cp < static_cast<unsigned>(Font::kFirst) || cp >= static_cast<unsigned>(Font::kFirst + Font::kCount)) cp = '?';
                stbtt_aligned_quad q;
                float y = 0.0f;
                // Moves the pen on by the glyph's advance and gives its corners relative to a
                // baseline at y = 0. The last argument, 0, keeps fractional positions instead of
                // snapping to whole pixels.
                stbtt_GetPackedQuad(font_->chars, Font::kSize, Font::kSize, static_cast<int>(cp) - Font::kFirst, &pen, &y, &q, 0);
                // stb counts y downwards, so the corners are negated and swapped, and the texture
                // rows with them. Quads without width, as blanks give, are left out; the pen has
                // already moved past them.
                if (q.x1 > q.x0) glyphs.push_back({q.x0, -q.y1, q.x1, -q.y0, glm::vec4(q.s0, q.t1, q.s1, q.t0)});
            }
            const float width = pen;
            // The outline of the whole label goes in before its fill, so no glyph's outline covers
            // the fill of its neighbour.
            for (int pass = 0; pass < 2; ++pass) {
                const glm::vec4 color = pass == 0 ? l->outline : l->color;
                if (color.a <= 0.0f) continue;
                const float grow = pass == 0 ? 3.0f : 0.0f;  // outline pass: larger, softer
                for (const G& g : glyphs) {
                    const float cx = ((g.x0 + g.x1) * 0.5f - width * 0.5f) * unit;
                    // Lifts the baseline by 0.3 of the font height, 14.4 font pixels, above the
                    // anchor.
                    const float cy = ((g.y0 + g.y1) * 0.5f + Font::kPixelHeight * 0.3f) * unit;
                    Board b;
                    // The fill sits 0.01 units nearer to the reading side than the outline, so the
                    // sort by depth draws it later, on top.
                    b.centre = glm::vec4(anchor + right * cx + upv * cy + towards * (pass == 0 ? 0.0f : 0.01f), 0);
                    b.right = glm::vec4(right * ((g.x1 - g.x0) * 0.5f + grow) * unit, 0);
                    b.up = glm::vec4(upv * ((g.y1 - g.y0) * 0.5f + grow) * unit, 0);
                    // The texture window widens by as many texels as the quad grows, 3 of 512 on a
                    // side, so the glyph keeps its size and just gains a margin. uv.y holds the
                    // bottom row, the larger value, hence the opposite signs for dv.
                    const float du = grow / Font::kSize, dv = grow / Font::kSize;
                    b.uv = glm::vec4(g.uv.x - du, g.uv.y + dv, g.uv.z + du, g.uv.w - dv);
                    b.color = color;
                    b.params = glm::vec4(pass == 0 ? 11.0f : 10.0f, 0, 1, 0);
                    boards.push_back(b);
                }
            }
        }
    }
    if (boards.empty()) return;
    // Back to front, so that covering quads blend over what lies behind them.
    std::stable_sort(boards.begin(), boards.end(), [&](const Board& a, const Board& b) {
        // Measures depth along the view direction, not the straight distance to the eye. Quads at
        // equal depth keep the order they were collected in, because the sort is stable.
        return glm::dot(glm::vec3(a.centre) - v.cam_pos, v.cam_forward) > glm::dot(glm::vec3(b.centre) - v.cam_pos, v.cam_forward);
    });
    glBindBuffer(GL_ARRAY_BUFFER, board_vbo_);
    const std::size_t bytes = boards.size() * sizeof(Board);
    if (bytes > board_capacity_) board_capacity_ = std::max(bytes, board_capacity_ * 2);
    // Done even when the data fits: new storage lets the driver go on reading the last frame's
    // quads without making this call wait.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(board_capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), boards.data());
    glUseProgram(board_.id);
    glUniformMatrix4fv(board_.loc("u_view_proj"), 1, GL_FALSE, glm::value_ptr(v.view_proj));
    glUniform1i(board_.loc("u_font"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, font_tex_);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    // The source is added in full and the background dimmed by its alpha, so this blend expects
    // colours already multiplied by alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Quads are tested against the world's depth but write none, so the clear margin of one cannot
    // cut a hole into another.
    glDepthMask(GL_FALSE);
    // Fixed sprites and labels can be seen from behind. Culling is not restored here; the passes
    // that need it switch it on themselves.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(board_vao_);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(boards.size()));
    stats_.count_draw(2, static_cast<long>(boards.size()));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// GL calls return before their work is done. glFinish waits for it, so the time is booked to the
// pass that caused it; as waiting is slow, this happens with pass timing on and not otherwise.
void Renderer::end_pass(const char* pass) {
    if (!stats_.pass_timing()) return;
    glFinish();
    stats_.pass_done(pass);
}

// Draws the scene for a window of width by height pixels. The order is fixed by what feeds what:
// the cascades need the shadow map's size, gathering needs camera and cascade matrices, and the
// lit passes need a finished shadow map. Framebuffer 0 is bound on leaving, so the UI and
// read_pixels can follow.
void Renderer::render(const Scene& scene, int width, int height) {
    stats_.begin_frame();
    // A window with no area would give a division by zero in the aspect ratio. The frame has
    // already been begun in the figures at this point.
    if (width <= 0 || height <= 0) return;
    // The world goes into a framebuffer of its own when the render scale makes it smaller.
    glm::ivec2 world = RenderScale::scaled_size({width, height}, render_scale);
    const bool scaled = world != glm::ivec2(width, height) && ensure_world_target(world.x, world.y);
    if (!scaled) world = {width, height};
    const unsigned target = scaled ? world_fbo_ : 0;
    View v;
    // Camera: the first active rig, else a default view of the origin.
    const CameraRig* rig = scene.find_object_of_type<CameraRig>();
    // Taken from the window: the smaller world is rounded to whole pixels, and its own ratio could
    // stretch the picture slightly.
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    glm::vec3 focus{0.0f};
    if (rig) {
        v.view = rig->view_matrix();
        v.proj = rig->projection_matrix(aspect);
        v.cam_pos = rig->transform().position();
        v.cam_forward = rig->transform().forward();
        v.cam_right = rig->transform().right();
        v.cam_up = rig->transform().up();
        // The shadow cascades are laid round the look-at target, else the followed one, else a
        // point 12 units ahead of the camera.
        const Transform* t = rig->look_at() ? rig->look_at() : rig->follow();
        focus = t ? t->position() : v.cam_pos + v.cam_forward * 12.0f;
    } else {
        v.cam_pos = {0, 6, -12};
        v.cam_forward = glm::normalize(-v.cam_pos);
        v.cam_right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), v.cam_forward));
        v.cam_up = glm::cross(v.cam_forward, v.cam_right);
        const glm::mat4 world(glm::vec4(v.cam_right, 0), glm::vec4(v.cam_up, 0), glm::vec4(v.cam_forward, 0), glm::vec4(v.cam_pos, 1));
        // The camera's own matrix has forward on +Z, while glm::perspective looks along -Z; the
        // scale by -1 turns one into the other.
        v.view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(world);
        v.proj = glm::perspective(glm::radians(60.0f), aspect, 0.3f, 400.0f);
    }
    v.view_proj = v.proj * v.view;
    // Without an Environment in the scene, v.env keeps the defaults of its type.
    if (const Environment* e = scene.find_object_of_type<Environment>()) v.env = e->values();
    // A scene without a Light still gets a sun: a slanted default direction, a warm white, shadows
    // of strength 0.55 and a cascade half width of 28.
    const Light* light = scene.find_object_of_type<Light>();
    v.sun_dir = light ? glm::normalize(light->transform().forward()) : glm::normalize(glm::vec3(-0.35f, -0.8f, 0.45f));
    v.sun_color = light ? light->color * light->intensity : glm::vec3(1.0f, 0.96f, 0.88f);
    const bool shadows = light ? light->shadows : true;
    v.shadow_strength = shadows ? (light ? light->shadow_strength : 0.55f) : 0.0f;
    const float shadow_half = light ? light->shadow_distance : 28.0f;

    // A world drawn smaller gets cascades of fewer texels alike (a shadow edge spans as many drawn
    // pixels as at full size): the near one, filled by the floor under the player, costs its every texel.
    ensure_shadow_target(scaled ? RenderScale::shadow_map_size(shadow_map_size, render_scale) : shadow_map_size);
    // Two light frusta: a small one round the target, where shadow edges are looked at closely,
    // and a large one for the course ahead. Each is snapped to whole shadow texels so edges do not
    // crawl as the camera moves.
    const glm::vec3 up = std::abs(v.sun_dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const float halves[2] = {shadow_half * kNearCascadeShare, shadow_half};
    far_cadence_.interval = far_shadow_interval;
    // With shadows off the far map is not drawn, so it must not count as up to date once they come
    // back.
    if (!shadows) far_cadence_.forget();
    bool draw_far = false;
    for (int k = 0; k < 2; ++k) {
        const float half = halves[k];
        // Shifts the square ahead of the focus, where the camera looks: a half width of 28 moves
        // it by 9.8 units.
        const glm::vec3 centre = focus + v.cam_forward * (half * 0.35f);
        if (k == 1 && shadows) {
            // A frame that keeps the far map reads it with the matrix it was drawn with.
            draw_far = far_cadence_.next_frame(centre, v.sun_dir, half);
            if (!draw_far) {
                v.light_vp[1] = far_light_vp_;
                // k = 1 is the last round, so this merely skips a new matrix. draw_far stays
                // false, and the shadow pass leaves the far half as it is.
                break;
            }
        }
        // The eye stands 120 units towards the sun. With the depth range of 1 to 260 used below,
        // casters up to 119 units before the centre and 140 beyond it are covered.
        glm::mat4 light_view = glm::lookAt(centre - v.sun_dir * 120.0f, centre, up);
        // World units per shadow texel: a half width of 28 on a map of 2048 would give 56 / 2048,
        // about 0.027.
        const float texel = 2.0f * half / static_cast<float>(shadow_size_);
        // The world's origin serves as a fixed mark, and the shift brings it onto a whole texel:
        // at 1.3 with texels of 0.5 it rounds to 1.5, so the view moves by 0.2.
        const glm::vec4 origin = light_view * glm::vec4(0, 0, 0, 1);
        const glm::vec2 snap =
            glm::vec2(std::round(origin.x / texel) * texel, std::round(origin.y / texel) * texel) - glm::vec2(origin);
        // Multiplied from the left, so the shift happens in the light's own axes, where the texels
        // lie.
        light_view = glm::translate(glm::mat4(1.0f), glm::vec3(snap, 0.0f)) * light_view;
        v.light_vp[static_cast<std::size_t>(k)] = glm::ortho(-half, half, -half, half, 1.0f, 260.0f) * light_view;
    }
    if (draw_far) far_light_vp_ = v.light_vp[1];

    list_.clear();
    DrawList::DetailView detail;
    detail.eye = v.cam_pos;
    // Sizes in the pixels drawn: a world drawn smaller takes the lighter meshes sooner.
    detail.pixels_per_unit_at_1m = 0.5f * static_cast<float>(world.y) / std::tan(glm::radians(rig ? rig->field_of_view : 60.0f) * 0.5f);
    // Null cascade matrices tell the list that no shadow casters are wanted. Afterwards it holds
    // separate lists for the camera, the far cascade and the near one.
    list_.collect(scene, &v.view_proj, shadows ? &v.light_vp[1] : nullptr, &detail, shadows ? &v.light_vp[0] : nullptr);
    list_.finish();
    end_pass("gather");

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Shadow pass.
    if (shadows) {
        glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
        glViewport(0, 0, 2 * shadow_size_, shadow_size_);
        // A frame that keeps the far map clears the near one's half alone.
        if (!draw_far) {
            // glClear ignores the viewport but obeys the scissor box, so this is what spares the
            // kept far half.
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, 0, shadow_size_, shadow_size_);
        }
        glClear(GL_DEPTH_BUFFER_BIT);
        // Left on, the box would cut later passes down to the near map's square.
        glDisable(GL_SCISSOR_TEST);
        // Only the faces towards the sun: half the depth to rasterise. The light's view is not
        // mirrored, so the world's counter-clockwise fronts stay counter-clockwise.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CCW);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depth away from the light, more so on slanted faces, so lit surfaces
        // do not shadow themselves in stripes.
        glPolygonOffset(2.0f, 4.0f);
        glUseProgram(depth_.id);
        // The far half joins in when it is due. Both calls below pass false, so see-through
        // batches cast no shadow.
        for (int k = 0; k < (draw_far ? 2 : 1); ++k) {
            // Moves the output to the cascade's own half of the texture: x starts at 0 for near
            // and at shadow_size_ for far.
            glViewport(k * shadow_size_, 0, shadow_size_, shadow_size_);
            glUniformMatrix4fv(depth_.loc("u_light_vp"), 1, GL_FALSE, glm::value_ptr(v.light_vp[static_cast<std::size_t>(k)]));
            // The near cascade draws only the few casters inside its small square.
            if (k == 0) draw_batches(list_.near_shadow_instances(), list_.near_shadow_batches(), false);
            else draw_batches(list_.shadow_instances(), list_.shadow_batches(), false);
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        end_pass("shadow");
    }

    glBindFramebuffer(GL_FRAMEBUFFER, target);
    // The shadow pass leaves its own viewport behind, so this is needed at full size too.
    glViewport(0, 0, world.x, world.y);
    glClearColor(v.env.fog_color.r, v.env.fog_color.g, v.env.fog_color.b, 1.0f);
    glClear(GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT);

    // A program keeps its uniforms when another one is used in between, so the see-through pass
    // relies on what is set here.
    glUseProgram(lit_.id);
    glUniformMatrix4fv(lit_.loc("u_view_proj"), 1, GL_FALSE, glm::value_ptr(v.view_proj));
    glUniformMatrix4fv(lit_.loc("u_light_vp_near"), 1, GL_FALSE, glm::value_ptr(v.light_vp[0]));
    glUniformMatrix4fv(lit_.loc("u_light_vp_far"), 1, GL_FALSE, glm::value_ptr(v.light_vp[1]));
    // One texel as a share of a single cascade's side, not of the double width of the texture.
    glUniform1f(lit_.loc("u_shadow_texel"), 1.0f / static_cast<float>(shadow_size_));
    set_vec3(lit_.loc("u_sun_dir"), v.sun_dir);
    set_vec3(lit_.loc("u_sun_color"), v.sun_color);
    set_vec3(lit_.loc("u_amb_sky"), v.env.ambient_sky);
    set_vec3(lit_.loc("u_amb_ground"), v.env.ambient_ground);
    set_vec3(lit_.loc("u_fog_color"), v.env.fog_color);
    // Holds the end at least 0.01 beyond the start, so the fog range cannot become empty or
    // reversed.
    glUniform2f(lit_.loc("u_fog"), v.env.fog_start, std::max(v.env.fog_end, v.env.fog_start + 0.01f));
    set_vec3(lit_.loc("u_void_color"), v.env.void_color);
    glUniform2f(lit_.loc("u_void"), v.env.void_top, v.env.void_depth);
    set_vec3(lit_.loc("u_cam_pos"), v.cam_pos);
    set_vec3(lit_.loc("u_cam_forward"), v.cam_forward);
    glUniform1f(lit_.loc("u_shadow_strength"), v.shadow_strength);
    glUniform1i(lit_.loc("u_shadow"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadow_tex_);

    // The view mirrors Z, so triangles that turn counter-clockwise in the world arrive clockwise.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    draw_batches(list_.instances(), list_.batches(), false);
    end_pass("world");
    // The sky after the opaque world: the depth test skips every pixel the world already covers.
    glDisable(GL_CULL_FACE);
    draw_sky(v);
    glEnable(GL_CULL_FACE);
    end_pass("sky");

    glEnable(GL_BLEND);
    glUseProgram(lit_.id);
    glBindTexture(GL_TEXTURE_2D, shadow_tex_);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through meshes are hidden by the opaque world but write no depth, so they do not blot
    // out one another or the billboards drawn next.
    glDepthMask(GL_FALSE);
    draw_batches(list_.instances(), list_.batches(), true);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    end_pass("see-through");

    draw_billboards(scene, v);
    end_pass("billboards");
    glBindVertexArray(0);
    glUseProgram(0);
    if (scaled) {
        // Filtered up into the window by a triangle over it (cheaper than a blit on a software
        // renderer); what is drawn next (the UI) lands at the window's own size.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        // The window's depth buffer was not cleared in this frame, since the clear went to the
        // world's framebuffer; testing against it could reject the triangle.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glUseProgram(upscale_.id);
        glUniform1i(upscale_.loc("u_world"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, world_colour_);
        glBindVertexArray(empty_vao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glUseProgram(0);
        // The depth test ends up on, as it does when the world is drawn at full size.
        glEnable(GL_DEPTH_TEST);
        end_pass("upscale");
    }
}

// Returns the window's back buffer as RGBA bytes, top row first. It must run before the buffers
// are swapped, as the back buffer's content is undefined afterwards, and with framebuffer 0 bound,
// as render leaves it.
std::vector<unsigned char> Renderer::read_pixels(int width, int height) const {
    std::vector<unsigned char> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    if (rows.empty()) return rows;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL's first row is the bottom one.
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> tmp(stride);
    // Swaps rows from the outside in; with 5 rows, 0 and 4 then 1 and 3 change places and the
    // middle one stays.
    for (int y = 0; y < height / 2; ++y) {
        unsigned char* a = rows.data() + static_cast<std::size_t>(y) * stride;
        unsigned char* b = rows.data() + static_cast<std::size_t>(height - 1 - y) * stride;
        std::memcpy(tmp.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, tmp.data(), stride);
    }
    // Blending leaves odd alpha values in the window; made opaque here, they cannot turn parts of
    // a saved picture see-through.
    for (std::size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;
    return rows;
}

}  // namespace engine
