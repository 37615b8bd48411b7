#pragma once
#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/MeshKind.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShadowCadence.h"

namespace engine {

class Scene;
class CameraRig;

// Draws a scene with OpenGL 3.3 core: sun shadow map, sky gradient, lit instanced meshes with
// distance fog, then particles, sprites and world labels as camera-facing quads.
// Needs a current GL context; construction throws std::runtime_error when a shader fails.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // One frame into the default framebuffer of the given size in pixels. Below a render scale
    // of 1 the world is drawn into a smaller framebuffer of its own and scaled up into it.
    void render(const Scene& scene, int width, int height);

    RenderStats& stats() { return stats_; }
    // Counts a draw made by someone else into this frame's figures (the UI).
    void count_external_draw(long triangles) { stats_.count_draw(triangles); }
    // With pass timing on, waits for the GPU and gives the time since the last pass to `pass`.
    void end_pass(const char* pass);

    // The back buffer as tightly packed RGBA rows, top row first.
    std::vector<unsigned char> read_pixels(int width, int height) const;

    int shadow_map_size = 1024;  // texels a side, per cascade, at render scale 1 (RenderScale scales it)
    // Share of each side of the window the world is drawn at (RenderScale says which).
    float render_scale = 1.0f;
    // Frames between draws of the far shadow cascade (ShadowCadence); 1 draws it every frame.
    int far_shadow_interval = 1;
    // Share of the light's shadow distance the near cascade covers.
    static constexpr float kNearCascadeShare = 0.35f;

private:
    struct Mesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int index_count = 0;
        long triangles = 0;
    };
    struct Program {
        unsigned id = 0;
        int loc(const char* name) const;
    };
    struct View;

    void draw_batches(const std::vector<DrawList::Instance>& instances, const std::vector<DrawList::Batch>& batches,
                      bool transparent_pass);
    void draw_sky(const View& v);
    void draw_billboards(const Scene& scene, const View& v);
    void ensure_shadow_target(int size);
    // False (render_scale set back to 1) when the driver refuses it.
    bool ensure_world_target(int width, int height);
    void ensure_font();

    // Per mesh kind: the full and the light version.
    std::array<std::array<Mesh, static_cast<int>(MeshData::Detail::Count)>, static_cast<int>(MeshKind::Count)> meshes_{};
    Program lit_, depth_, sky_, board_, upscale_;
    unsigned instance_vbo_ = 0;
    std::size_t instance_capacity_ = 0;
    unsigned board_vao_ = 0, board_vbo_ = 0;
    std::size_t board_capacity_ = 0;
    unsigned empty_vao_ = 0;
    unsigned shadow_fbo_ = 0, shadow_tex_ = 0;
    int shadow_size_ = 0;
    ShadowCadence far_cadence_;
    glm::mat4 far_light_vp_{1.0f};  // the far cascade's matrix when it was last drawn
    // The world's own framebuffer while the render scale is below 1.
    unsigned world_fbo_ = 0, world_colour_ = 0, world_depth_ = 0;
    int world_width_ = 0, world_height_ = 0;
    unsigned font_tex_ = 0;
    unsigned noise_tex_ = 0;
    DrawList list_;
    RenderStats stats_;
    struct Font;
    std::unique_ptr<Font> font_;
};

}  // namespace engine
