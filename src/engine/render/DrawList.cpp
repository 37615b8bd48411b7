/*
 * Turns the scene's mesh renderers into instance lists grouped in batches, one set for the view
 * and one for each of two shadow maps. collect() culls each renderer, picks its detail and hands
 * it to add(), which queues an entry; finish() sorts the queue and writes the lists. The results
 * stay until clear(), which has to run before the next frame's collect() and finish(), or the new
 * instances are appended to the old.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Bounding radius of each unit mesh (see MeshKind).
float unit_radius(MeshKind k) {
    // A radius smaller than its mesh would cull objects still partly on screen, so a change to a
    // unit mesh needs its radius changed here too.
    switch (k) {
        case MeshKind::Box: return 0.8661f;
        case MeshKind::Sphere: return 0.5f;
        case MeshKind::Capsule: return 1.0f;
        case MeshKind::Cylinder: return 1.1181f;
        case MeshKind::Torus: return 0.65f;
        case MeshKind::Quad: return 0.7072f;
        case MeshKind::Count: break;
    }
    return 1.0f;
}

bool sphere_in_frustum(const glm::mat4& vp, const glm::vec3& c, float r) {
    // Gribb-Hartmann planes from the rows of the view-projection.
    const glm::vec4 row0{vp[0][0], vp[1][0], vp[2][0], vp[3][0]};
    const glm::vec4 row1{vp[0][1], vp[1][1], vp[2][1], vp[3][1]};
    const glm::vec4 row2{vp[0][2], vp[1][2], vp[2][2], vp[3][2]};
    const glm::vec4 row3{vp[0][3], vp[1][3], vp[2][3], vp[3][3]};
    // Left, right, bottom, top, near and far, with their normals pointing inwards. glm indexes by
    // column first, which is why a row is gathered across four columns.
    const glm::vec4 planes[6] = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (const auto& p : planes) {
        const float len = glm::length(glm::vec3(p));
        // Dividing by the normal's length gives a distance in world units to compare with r. A
        // sphere is rejected when it lies wholly behind one plane, so one near a corner may be
        // kept although it is outside.
        if (len > 0.0f && (glm::dot(glm::vec3(p), c) + p.w) / len < -r) return false;
    }
    return true;
}

}  // namespace

DrawList::BatchKey DrawList::key_of(const MeshRenderer& r) {
    const auto& m = r.shared_material();
    // A fading mesh has to blend even if its material is opaque, so it moves to the transparent
    // batches until its fade is back to 0.999.
    const bool see_through = (m && m->is_transparent()) || r.fade() < 0.999f;
    return {r.mesh(), see_through ? Blend::Transparent : Blend::Opaque};
}

void DrawList::clear() {
    pending_.clear();
    instances_.clear();
    batches_.clear();
    shadow_instances_.clear();
    shadow_batches_.clear();
    near_shadow_instances_.clear();
    near_shadow_batches_.clear();
}

void DrawList::add(const MeshRenderer& r, const glm::mat4& model, bool in_view, bool in_shadow, Detail detail,
                   bool in_near_shadow) {
    const Material* m = r.shared_material().get();
    Instance inst;
    inst.model = model;
    inst.color = m ? m->color() : glm::vec4(1.0f);
    inst.color.a *= r.fade();
    inst.emission_gloss = glm::vec4(m ? m->emission() : glm::vec3(0.0f), m ? m->glossiness() : 0.25f);
    // Floors show tiles unless their material says otherwise: renderers on the Ground layer and
    // the dressing parts of a Ground object (its deck as a child).
    const Transform* parent = r.transform().parent();
    // A negative ground_layer_ means there is no such layer, and nothing counts as ground. Just
    // the direct parent is looked at, not objects further up.
    const bool ground = ground_layer_ >= 0 && (r.game_object().layer() == ground_layer_ ||
                                               (parent && parent->game_object().layer() == ground_layer_));
    const float tiles = ground ? 2.0f : 0.0f;
    inst.flags = glm::vec4(r.receive_shadows() ? 1.0f : 0.0f, std::max(0.0f, m ? m->grid(tiles) : tiles), 0.0f, 0.0f);
    BatchKey key = key_of(r);
    key.detail = detail;
    // A faded object keeps its shadow: only the material's own see-through look drops it.
    const bool casts = in_shadow && r.cast_shadows() && !(m && m->is_transparent());
    // An entry may be queued for its shadow alone, when the object is out of view but its shadow
    // may fall into it. The near flag requires casts, so near casters are a subset of all casters.
    if (in_view || casts)
        pending_.push_back({key, inst, in_view, casts, casts && in_near_shadow, glm::distance(glm::vec3(model[3]), eye_)});
}

// A null view or shadow projection turns that culling off and lets everything through, whereas a
// null near shadow projection leaves the near list empty. Without a detail view all meshes stay at
// Full and depths are measured from the world origin.
void DrawList::collect(const Scene& scene, const glm::mat4* view_projection, const glm::mat4* shadow_projection,
                       const DetailView* detail, const glm::mat4* near_shadow_projection) {
    ground_layer_ = Layers::name_to_layer("Ground");
    eye_ = detail ? detail->eye : glm::vec3(0.0f);
    // Visited in place: this runs every frame, and a list of every renderer is not needed.
    scene.for_each_object_of_type<MeshRenderer>([&](const MeshRenderer& r) {
        if (!r.enabled()) return;
        const glm::mat4& model = r.transform().local_to_world();
        const float sx = glm::length(glm::vec3(model[0])), sy = glm::length(glm::vec3(model[1])),
                    sz = glm::length(glm::vec3(model[2]));
        // One axis scaled to zero is enough to skip a mesh. The finite test is needed as well,
        // since a NaN scale passes the first comparison.
        if (sx * sy * sz < 1e-12f || !std::isfinite(sx + sy + sz)) return;  // shrunk away
        const glm::vec3 centre(model[3]);
        // The largest axis scale keeps the sphere round the mesh under uneven scaling.
        const float radius = unit_radius(r.mesh()) * std::max({sx, sy, sz});
        const bool in_view = !view_projection || sphere_in_frustum(*view_projection, centre, radius);
        const bool in_shadow = !shadow_projection || sphere_in_frustum(*shadow_projection, centre, radius);
        Detail d = Detail::Full;
        if (detail && detail->pixels_per_unit_at_1m > 0.0f) {
            const float dist = std::max(glm::distance(centre, detail->eye), 0.01f);
            // Approximate radius on screen: 0.5 units at a distance of 20 with 1000 pixels per
            // unit gives 25. The Far limit is tested first, so it has to be the smaller one for
            // Light to be chosen at all.
            const float px = radius / dist * detail->pixels_per_unit_at_1m;
            if (px < detail->far_below_px) d = Detail::Far;
            else if (px < detail->light_below_px) d = Detail::Light;
        }
        const bool in_near = in_shadow && near_shadow_projection && sphere_in_frustum(*near_shadow_projection, centre, radius);
        add(r, model, in_view, in_shadow, d, in_near);
    });
}

void DrawList::finish() {
    // By batch; inside an opaque batch nearest first, so hidden surfaces fail the depth test
    // before they are shaded; inside a see-through batch farthest first, so they blend in order.
    std::stable_sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) {
        // Equal keys must end up side by side, because the loop below starts a new batch whenever
        // the key differs from the last one.
        if (!(a.key == b.key)) return a.key < b.key;
        return a.key.blend == Blend::Opaque ? a.depth < b.depth : a.depth > b.depth;
    });
    instances_.reserve(pending_.size());
    for (const auto& p : pending_) {
        if (p.in_view) {
            // A batch records where its run starts in instances_, so it has to be opened before
            // the instance is pushed.
            if (batches_.empty() || !(batches_.back().key == p.key)) batches_.push_back({p.key, instances_.size(), 0});
            instances_.push_back(p.inst);
            ++batches_.back().count;
        }
        auto cast = [&](std::vector<Instance>& list, std::vector<Batch>& batches, Detail shadow_detail) {
            // Shadows ignore the entry's own blend and detail: a faded mesh casts as an opaque
            // one, and neighbouring entries of one mesh share a batch even if their view details
            // differ.
            const BatchKey sk{p.key.mesh, Blend::Opaque, shadow_detail};
            if (batches.empty() || !(batches.back().key == sk)) batches.push_back({sk, list.size(), 0});
            list.push_back(p.inst);
            ++batches.back().count;
        };
        // The wide shadow map takes the coarsest meshes and the near one the Light meshes,
        // whatever detail the view uses; a near caster goes into both.
        if (p.casts) cast(shadow_instances_, shadow_batches_, Detail::Far);
        if (p.casts_near) cast(near_shadow_instances_, near_shadow_batches_, Detail::Light);
    }
    pending_.clear();
}

}  // namespace engine
