#include "engine/render/CameraOcclusion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/CameraRig.h"
#include "engine/render/MeshKind.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// A world box: centre, unit axes and half size along each.
struct Box {
    glm::vec3 centre;
    glm::vec3 axis[3];
    glm::vec3 half;
    glm::vec3 to_local(const glm::vec3& p) const {
        const glm::vec3 d = p - centre;
        return {glm::dot(d, axis[0]), glm::dot(d, axis[1]), glm::dot(d, axis[2])};
    }
};

bool box_of(const MeshRenderer& r, Box& out) {
    const glm::mat4& m = r.transform().local_to_world();
    const glm::vec3 e = mesh_half_extents(r.mesh());
    out.centre = glm::vec3(m[3]);
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 col(m[i]);
        const float len = glm::length(col);
        if (!(len > 1e-6f) || !std::isfinite(len)) return false;  // shrunk away
        out.axis[i] = col / len;
        out.half[i] = len * e[i];
    }
    return true;
}

bool inside(const glm::vec3& p, const glm::vec3& half) {
    return std::abs(p.x) <= half.x && std::abs(p.y) <= half.y && std::abs(p.z) <= half.z;
}

// Whether the segment a-b (box space) meets the box of that half size.
bool segment_meets(const glm::vec3& a, const glm::vec3& b, const glm::vec3& half) {
    const glm::vec3 d = b - a;
    float t0 = 0.0f, t1 = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-9f) {
            if (std::abs(a[i]) > half[i]) return false;
            continue;
        }
        float ta = (-half[i] - a[i]) / d[i], tb = (half[i] - a[i]) / d[i];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

// Whether the axis-aligned boxes blo-bhi and lo-hi have no point in common.
bool apart(const glm::vec3& blo, const glm::vec3& bhi, const glm::vec3& lo, const glm::vec3& hi) {
    return bhi.x < lo.x || bhi.y < lo.y || bhi.z < lo.z || blo.x > hi.x || blo.y > hi.y || blo.z > hi.z;
}

// Whether a mesh whose world matrix is not worked out yet is surely outside the box lo-hi: a
// sphere about the nearest ancestor whose matrix is known holds the mesh whatever the turns in
// between, so a far runner's limbs, posed every frame, are passed over without their matrices.
// The sphere's box holds the mesh's world box, so nothing is passed over that the box test keeps.
bool surely_outside(const Transform& t, const glm::vec3& half, const glm::vec3& lo, const glm::vec3& hi) {
    float reach = glm::length(half);  // from the origin of the transform reached so far
    const Transform* a = &t;
    while (a->world_pose_pending()) {
        const glm::quat& q = a->local_rotation();
        if (std::abs(glm::dot(q, q) - 1.0f) > 1e-3f) return false;  // not a pure turn: measure it
        const glm::vec3 s = glm::abs(a->local_scale());
        reach = reach * std::max({s.x, s.y, s.z}) + glm::length(a->local_position());
        a = a->parent();
        if (!a) return false;
    }
    const glm::mat4& m = a->local_to_world();  // known: no work
    const float stretch = std::sqrt(glm::dot(glm::vec3(m[0]), glm::vec3(m[0])) + glm::dot(glm::vec3(m[1]), glm::vec3(m[1])) +
                                    glm::dot(glm::vec3(m[2]), glm::vec3(m[2])));
    const float r = reach * stretch * 1.001f + 1e-4f;
    if (!std::isfinite(r)) return false;
    const glm::vec3 c(m[3]);
    return apart(c - r, c + r, lo, hi);
}

}  // namespace

bool CameraOcclusion::blocks(const MeshRenderer& r, const glm::vec3& eye, const std::vector<glm::vec3>& ends) const {
    Box box;
    if (!box_of(r, box)) return false;
    const glm::vec3 eye_local = box.to_local(eye);
    if (glm::distance(eye_local, glm::clamp(eye_local, -box.half, box.half)) < near_radius) return true;
    const glm::vec3 grown = box.half + glm::vec3(probe_radius);
    for (const glm::vec3& end : ends) {
        const glm::vec3 end_local = box.to_local(end);
        if (inside(end_local, grown)) continue;  // it holds the end: the target stands on or in it
        if (segment_meets(eye_local, end_local, grown)) return true;
    }
    return false;
}

bool CameraOcclusion::on_ignored_layer(const Transform& t) const {
    for (const Transform* p = &t; p && ignore_layers; p = p->parent())
        if (ignore_layers & (1u << (p->game_object().layer() & 31))) return true;
    return false;
}

bool CameraOcclusion::is_occluding(const MeshRenderer& r) const {
    for (const Faded& f : faded_)
        if (f.renderer.get() == &r) return f.occluding;
    return false;
}

void CameraOcclusion::advance(float dt) {
    const CameraRig* rig = game_object().get_component<CameraRig>();
    const Transform* target = rig ? rig->look_at() : nullptr;
    for (Faded& f : faded_) f.occluding = false;
    if (target) {
        const glm::vec3 eye = transform().position();
        const glm::vec3 look = target->position() + rig->look_at_offset;
        std::vector<glm::vec3> ends;
        ends.reserve(probes.size());
        glm::vec3 lo = eye, hi = eye;
        for (const glm::vec3& p : probes) {
            ends.push_back(look + p);
            lo = glm::min(lo, ends.back());
            hi = glm::max(hi, ends.back());
        }
        const float reach = std::max(probe_radius, near_radius);
        lo -= glm::vec3(reach);
        hi += glm::vec3(reach);
        const Transform* followed = rig->follow();
        // The kept bounds judge meshes against this target; another target starts them afresh.
        if (target != bounds_target_ || followed != bounds_followed_) {
            bounds_.clear();
            bounds_target_ = target;
            bounds_followed_ = followed;
            stock_taken_ = false;
        }
        if (!stock_taken_ || scene().structure_changes() != stock_changes_) take_stock(target, followed);
        for (Bound& b : bounds_) {
            if (b.own) continue;  // the target's own meshes never fade, so they are not even measured
            MeshRenderer* r = b.renderer;
            const bool pending = b.transform->world_pose_pending();
            if (pending || b.transform->world_version() != b.version || b.mesh != r->mesh()) {
                if (!r->enabled() || !r->game_object().active_in_hierarchy()) continue;  // measured once it shows
                if (pending && surely_outside(*b.transform, mesh_half_extents(r->mesh()), lo, hi)) continue;
                measure(b);
            }
            // Cheap first: the mesh's world box against the box round every sight line.
            if (apart(b.lo, b.hi, lo, hi)) continue;
            if (r->is_destroy_requested() || !r->enabled() || !r->game_object().active_in_hierarchy()) continue;
            if (on_ignored_layer(r->transform())) continue;
            if (!blocks(*r, eye, ends)) continue;
            auto it = std::find_if(faded_.begin(), faded_.end(), [r](const Faded& f) { return f.renderer.get() == r; });
            if (it == faded_.end()) faded_.push_back({Ref<MeshRenderer>(r), true});
            else it->occluding = true;
        }
    }
    // Towards faded while occluding, back to opaque after; done with those fully back.
    const float rate = fade_time > 0.0f ? (1.0f - faded_opacity) / fade_time : 1e9f;
    const float lowest = std::clamp(faded_opacity, 0.0f, 1.0f);
    for (Faded& f : faded_) {
        MeshRenderer* r = f.renderer.get();
        if (!r) continue;
        const float goal = f.occluding ? lowest : 1.0f;
        const float now = r->fade();
        const float step = rate * std::max(dt, 0.0f);
        r->set_fade(now > goal ? std::max(goal, now - step) : std::min(goal, now + step));
    }
    std::erase_if(faded_, [](const Faded& f) { return !f.renderer || (!f.occluding && f.renderer->fade() >= 1.0f); });
}

void CameraOcclusion::take_stock(const Transform* target, const Transform* followed) {
    // The scene lists its renderers in the order they were made: since the last stock some may
    // have gone and new ones come at the end, so the kept entries are walked alongside.
    const std::size_t kept = bounds_.size();
    std::size_t read = 0, write = 0;
    scene().for_each_object_of_type<MeshRenderer>(
        [&](MeshRenderer& mr) {
            MeshRenderer* r = &mr;
            while (read < kept && (bounds_[read].renderer != r || bounds_[read].id != r->instance_id())) ++read;
            if (write == bounds_.size()) bounds_.emplace_back();
            Bound& b = bounds_[write++];
            if (read < kept) {
                if (&b != &bounds_[read]) b = bounds_[read];
                ++read;
            } else {
                b = Bound{r, r->instance_id(), &r->transform()};
                b.version = ~b.transform->world_version();  // never measured
            }
        },
        true);
    bounds_.resize(write);
    // Which meshes are the target's own changes only with the hierarchy, so with the stock.
    for (Bound& b : bounds_)
        b.own = b.transform->is_child_of(target) || (followed && b.transform->is_child_of(followed));
    stock_changes_ = scene().structure_changes();
    stock_taken_ = true;
}

void CameraOcclusion::measure(Bound& b) {
    const glm::mat4& m = b.transform->local_to_world();
    const glm::vec3 e = mesh_half_extents(b.renderer->mesh());
    const glm::vec3 half = glm::abs(glm::vec3(m[0])) * e.x + glm::abs(glm::vec3(m[1])) * e.y + glm::abs(glm::vec3(m[2])) * e.z;
    b.lo = glm::vec3(m[3]) - half;
    b.hi = glm::vec3(m[3]) + half;
    b.version = b.transform->world_version();
    b.mesh = b.renderer->mesh();
}

void CameraOcclusion::late_update() { advance(Time::unscaled_delta_time()); }

void CameraOcclusion::on_disable() {
    for (Faded& f : faded_)
        if (MeshRenderer* r = f.renderer.get()) r->set_fade(1.0f);
    faded_.clear();
}

void CameraOcclusion::register_type(ComponentRegistry& registry) {
    registry.add<CameraOcclusion>("CameraOcclusion")
        .field("faded_opacity", &CameraOcclusion::faded_opacity)
        .field("fade_time", &CameraOcclusion::fade_time)
        .field("probe_radius", &CameraOcclusion::probe_radius)
        .field("near_radius", &CameraOcclusion::near_radius)
        .field("probes", &CameraOcclusion::probes);
}

}  // namespace engine
