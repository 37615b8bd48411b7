#pragma once
#include <array>
#include <glm/glm.hpp>
#include <vector>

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

    struct BatchKey {
        MeshKind mesh;
        Blend blend;
        friend bool operator==(const BatchKey&, const BatchKey&) = default;
        friend auto operator<=>(const BatchKey& a, const BatchKey& b) {
            return a.blend != b.blend ? static_cast<int>(a.blend) <=> static_cast<int>(b.blend)
                                      : static_cast<int>(a.mesh) <=> static_cast<int>(b.mesh);
        }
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
    // kept when they are inside the shadow frustum (they may cast into view from outside it).
    void collect(const Scene& scene, const glm::mat4* view_projection = nullptr, const glm::mat4* shadow_projection = nullptr);
    void add(const MeshRenderer& r, const glm::mat4& model, bool in_view = true, bool in_shadow = true);
    // Sorts into batches; call after the last add.
    void finish();

    const std::vector<Instance>& instances() const { return instances_; }
    const std::vector<Batch>& batches() const { return batches_; }
    // Shadow casters (opaque, cast_shadows) in their own instance run, batched by mesh.
    const std::vector<Instance>& shadow_instances() const { return shadow_instances_; }
    const std::vector<Batch>& shadow_batches() const { return shadow_batches_; }
    std::size_t size() const { return instances_.size(); }

private:
    struct Pending {
        BatchKey key;
        Instance inst;
        bool in_view;
        bool casts;
    };
    std::vector<Pending> pending_;
    std::vector<Instance> instances_;
    std::vector<Batch> batches_;
    std::vector<Instance> shadow_instances_;
    std::vector<Batch> shadow_batches_;
    int ground_layer_ = -1;
};

}  // namespace engine
