#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/MeshKind.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class CameraRig;
class ComponentRegistry;
class MeshRenderer;
class Transform;

// Keeps the camera's view of its target clear. Each late update it draws sight lines from the
// eye to points around the rig's look-at point (by default the target's feet, body and head, and
// two points above it past which the course ahead is seen); a mesh that a sight line passes
// through before reaching its end, or that comes closer to the eye than near_radius, fades to
// faded_opacity, and fades back once it is clear. An object that holds a sight line's end (the
// floor under the target) is not between. The target's own meshes never fade, nor meshes whose
// object or any object above it is on an ignored layer. It sits beside a CameraRig; it only writes MeshRenderer::fade, so it works headless.
class CameraOcclusion : public Component {
public:
    std::string type_name() const override { return "CameraOcclusion"; }
    static void register_type(ComponentRegistry& registry);

    float faded_opacity = 0.25f;  // 0..1, what an occluder keeps
    float fade_time = 0.2f;       // seconds (unscaled) from opaque to faded, and back
    float probe_radius = 0.25f;   // units: half-thickness of each sight line
    float near_radius = 1.2f;     // units: anything this close to the eye fades
    // Sight-line ends relative to the look-at point, in world axes (units).
    std::vector<glm::vec3> probes{{0.0f, -0.6f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.7f, 0.0f},
                                  {0.0f, 1.8f, 0.0f}, {0.0f, 3.0f, 0.0f}};
    unsigned ignore_layers = 0;  // layer mask of meshes never faded

    // Whether the renderer is faded or on its way there (tools, tests).
    bool is_occluding(const MeshRenderer& r) const;
    // One step of dt seconds from where the camera and its target are now.
    void advance(float dt);

protected:
    void late_update() override;
    void on_disable() override;  // everything back to opaque at once

private:
    struct Faded {
        Ref<MeshRenderer> renderer;
        bool occluding = false;
    };
    bool on_ignored_layer(const Transform& t) const;
    bool blocks(const MeshRenderer& r, const glm::vec3& eye, const std::vector<glm::vec3>& ends) const;
    std::vector<Faded> faded_;
    // Every mesh renderer of the scene in the scene's order, with the world box round its
    // box kept until its transform moves: the frame's first test reads only this.
    // The list is taken again from the scene whenever its structure changed (until then every
    // renderer in it is still there); an entry is kept while the renderer at its place has the
    // same address and instance id.
    struct Bound {
        MeshRenderer* renderer = nullptr;
        int id = 0;
        const Transform* transform = nullptr;
        unsigned long version = 0;
        MeshKind mesh = MeshKind::Box;
        bool own = false;  // below the target or the followed object: never faded
        glm::vec3 lo{0.0f}, hi{0.0f};
    };
    void take_stock(const Transform* target, const Transform* followed);
    static void measure(Bound& b);
    std::vector<Bound> bounds_;
    bool stock_taken_ = false;
    std::uint64_t stock_changes_ = 0;
    const Transform* bounds_target_ = nullptr;
    const Transform* bounds_followed_ = nullptr;
};

}  // namespace engine
