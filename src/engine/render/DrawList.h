#pragma once
#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/MeshData.h"
#include "engine/render/MeshKind.h"

namespace engine {

class Scene;
class Material;
class MeshRenderer;

// The frame's meshes gathered from the scene and grouped for instanced drawing. Materials are
// per-instance data (colour, emission, gloss), so every renderer with the same mesh and the
// same blending lands in one batch whatever its material: one draw call per batch.
class DrawList {
public:
    enum class Blend { Opaque = 0, Transparent = 1 };

    using Detail = MeshData::Detail;
    struct BatchKey {
        MeshKind mesh;
        Blend blend;
        Detail detail = Detail::Full;
        friend bool operator==(const BatchKey&, const BatchKey&) = default;
        friend auto operator<=>(const BatchKey& a, const BatchKey& b) {
            if (a.blend != b.blend) return static_cast<int>(a.blend) <=> static_cast<int>(b.blend);
            if (a.mesh != b.mesh) return static_cast<int>(a.mesh) <=> static_cast<int>(b.mesh);
            return static_cast<int>(a.detail) <=> static_cast<int>(b.detail);
        }
    };
    // How big things look: instances whose bounding sphere covers fewer than light_below_px
    // pixels of radius take the light mesh, fewer than far_below_px the far one (the scenery's
    // clouds and islands, mostly).
    struct DetailView {
        glm::vec3 eye{0.0f};
        float pixels_per_unit_at_1m = 0.0f;  // (viewport height / 2) / tan(fov / 2)
        float light_below_px = 28.0f;
        float far_below_px = 10.0f;
    };
    // Laid out as the GPU reads it: 4 x vec4 model matrix, colour, emission + gloss, flags.
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
        glm::vec4 emission_gloss;  // rgb emission, a glossiness
        glm::vec4 flags;           // x receives shadows, y floor tile size ("_Grid"; 2 on layer Ground, 0 none)
    };
    struct Batch {
        BatchKey key;
        std::size_t first = 0;  // into instances()
        std::size_t count = 0;
    };

    static BatchKey key_of(const MeshRenderer& r);

    void clear();
    // Every visible renderer of the scene: active, enabled, with a non-zero scale and, when a
    // view-projection is given, with its bounding sphere inside that frustum. Shadow casters are
    // kept when they are inside the shadow frustum (they may cast into view from outside it);
    // those inside the near shadow frustum as well, when one is given, make a second, short list
    // for the near shadow cascade.
    // Without a detail view everything takes the full mesh. Shadows take the light mesh in the
    // near cascade and the far one in the far cascade, whose texels are too coarse to tell.
    void collect(const Scene& scene, const glm::mat4* view_projection = nullptr, const glm::mat4* shadow_projection = nullptr,
                 const DetailView* detail = nullptr, const glm::mat4* near_shadow_projection = nullptr);
    void add(const MeshRenderer& r, const glm::mat4& model, bool in_view = true, bool in_shadow = true,
             Detail detail = Detail::Full, bool in_near_shadow = false);
    // Sorts into batches; call after the last add.
    void finish();

    const std::vector<Instance>& instances() const { return instances_; }
    const std::vector<Batch>& batches() const { return batches_; }
    // Shadow casters (opaque, cast_shadows) in their own instance run, batched by mesh (far).
    const std::vector<Instance>& shadow_instances() const { return shadow_instances_; }
    const std::vector<Batch>& shadow_batches() const { return shadow_batches_; }
    // The casters of the near shadow cascade: a subset of the shadow casters.
    const std::vector<Instance>& near_shadow_instances() const { return near_shadow_instances_; }
    const std::vector<Batch>& near_shadow_batches() const { return near_shadow_batches_; }
    std::size_t size() const { return instances_.size(); }

private:
    struct Pending {
        BatchKey key;
        Instance inst;
        bool in_view;
        bool casts;
        bool casts_near;
        float depth;  // distance from the eye, for front-to-back order
    };
    std::vector<Pending> pending_;
    std::vector<Instance> instances_;
    std::vector<Batch> batches_;
    std::vector<Instance> shadow_instances_;
    std::vector<Batch> shadow_batches_;
    std::vector<Instance> near_shadow_instances_;
    std::vector<Batch> near_shadow_batches_;
    int ground_layer_ = -1;
    glm::vec3 eye_{0.0f};
};

}  // namespace engine
