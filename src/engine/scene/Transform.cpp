#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 359.9995f) r = 0.0f;
    return r;
}
}  // namespace

Transform::~Transform() {
    // Owners unwatch first; should one not, it is left pointing at nothing rather than at us.
    for (TransformWatch* w = watches_; w;) {
        TransformWatch* next = w->next_;
        w->watched_ = nullptr;
        w->next_ = nullptr;
        w = next;
    }
}

void Transform::watch(TransformWatch& w) {
    if (w.watched_ == this) return;
    unwatch(w);
    w.watched_ = this;
    w.next_ = watches_;
    watches_ = &w;
}

void Transform::unwatch(TransformWatch& w) {
    Transform* t = w.watched_;
    if (!t) return;
    for (TransformWatch** link = &t->watches_; *link; link = &(*link)->next_)
        if (*link == &w) {
            *link = w.next_;
            break;
        }
    w.watched_ = nullptr;
    w.next_ = nullptr;
}

glm::quat Transform::euler_to_quat(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    // Most turns are about one axis (limbs, lasers, balls): a zero angle's factor is the identity,
    // and its sine and cosine are the dearest part of the product.
    glm::quat q = r.y != 0.0f ? Math::angle_axis(r.y, glm::vec3(0, 1, 0)) : glm::quat(1, 0, 0, 0);
    if (r.x != 0.0f) q = q * Math::angle_axis(r.x, glm::vec3(1, 0, 0));
    if (r.z != 0.0f) q = q * Math::angle_axis(r.z, glm::vec3(0, 0, 1));
    return q;
}

glm::vec3 Transform::quat_to_euler(const glm::quat& q) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = Math::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = Math::atan2(m[2][0], m[2][2]);
        z = Math::atan2(m[0][1], m[1][1]);
    } else {
        z = 0.0f;
        y = Math::atan2(-m[0][2], m[0][0]);
    }
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

// A transform is made clean only with its ancestors (local_to_world works down from the root), so
// below a dirty transform everything is dirty. And since reading the version cleans it, a dirty
// transform has not been read since its version last rose, nor its watches acted on: marking it
// again would tell no one anything. So the marking stops at dirty children, and moving a
// parent, then its child, then the child's child costs one walk of the subtree, not three.
// The kept world rotation works the same way on its own mark (rotation() cleans it with its
// ancestors'), so the marking goes on into a child unless both of its marks are set.
void Transform::mark_dirty() {
    dirty_ = true;
    rotation_dirty_ = true;
    ++world_version_;
    for (TransformWatch* w = watches_; w; w = w->next_) w->world_pose_changed();
    for (Transform* c : children_)
        if (!c->dirty_ || !c->rotation_dirty_) c->mark_dirty();
}

void Transform::set_local_position(const glm::vec3& p) {
    local_position_ = p;
    mark_dirty();
}
void Transform::set_local_rotation(const glm::quat& q) {
    local_rotation_ = glm::normalize(q);
    local_euler_ = quat_to_euler(local_rotation_);
    mark_dirty();
}
void Transform::set_local_euler_angles(const glm::vec3& e) {
    local_euler_ = e;
    local_rotation_ = euler_to_quat(e);
    mark_dirty();
}
void Transform::set_local_scale(const glm::vec3& s) {
    local_scale_ = s;
    mark_dirty();
}

const glm::mat4& Transform::local_to_world() const {
    if (dirty_) {
        // Translation * rotation * scale, written out: the two products with their zeros cost
        // more than the rest of the update.
        glm::mat4 m = glm::mat4_cast(local_rotation_);
        m[0] *= local_scale_.x;
        m[1] *= local_scale_.y;
        m[2] *= local_scale_.z;
        m[3] = glm::vec4(local_position_, 1.0f);
        world_ = parent_ ? parent_->local_to_world() * m : m;
        dirty_ = false;
    }
    return world_;
}

glm::mat4 Transform::world_to_local() const { return glm::inverse(local_to_world()); }

glm::vec3 Transform::position() const { return glm::vec3(local_to_world()[3]); }

void Transform::set_position(const glm::vec3& p) {
    local_position_ = parent_ ? parent_->inverse_transform_point(p) : p;
    mark_dirty();
}

glm::quat Transform::rotation() const {
    if (rotation_dirty_) {
        world_rotation_ = parent_ ? parent_->rotation() * local_rotation_ : local_rotation_;
        rotation_dirty_ = false;
    }
    return world_rotation_;
}

void Transform::set_rotation(const glm::quat& q) {
    set_local_rotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

glm::vec3 Transform::euler_angles() const { return quat_to_euler(rotation()); }
void Transform::set_euler_angles(const glm::vec3& e) { set_rotation(euler_to_quat(e)); }

glm::vec3 Transform::lossy_scale() const { return parent_ ? parent_->lossy_scale() * local_scale_ : local_scale_; }

glm::vec3 Transform::transform_point(const glm::vec3& p) const { return glm::vec3(local_to_world() * glm::vec4(p, 1.0f)); }
glm::vec3 Transform::inverse_transform_point(const glm::vec3& p) const {
    return glm::vec3(world_to_local() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::transform_direction(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

void Transform::look_at(const glm::vec3& target) {
    glm::vec3 d = target - position();
    if (glm::length(d) < 1e-6f) return;
    d = glm::normalize(d);
    glm::vec3 up(0, 1, 0);
    if (std::abs(glm::dot(d, up)) > 0.9999f) up = glm::vec3(0, 0, 1);
    set_rotation(glm::quatLookAtLH(d, up));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::is_child_of(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::set_parent(Transform* parent, bool world_position_stays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->is_child_of(this)) return;  // would make a cycle
    const glm::vec3 wp = position();
    const glm::quat wr = rotation();
    const glm::vec3 ws = lossy_scale();
    GameObject& go = game_object();
    const bool was_active = go.active_in_hierarchy();
    Scene& scene = go.scene();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else {
        scene.remove_root(*this);
    }
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
    else
        scene.add_root(*this);
    if (world_position_stays) {
        local_position_ = parent_ ? parent_->inverse_transform_point(wp) : wp;
        local_rotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * wr : wr);
        local_euler_ = quat_to_euler(local_rotation_);
        const glm::vec3 ps = parent_ ? parent_->lossy_scale() : glm::vec3(1.0f);
        local_scale_ = glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                                 ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    mark_dirty();
    scene.reparented(go);
    scene.refresh_active(go);
    const bool now_active = go.active_in_hierarchy();
    if (was_active != now_active) scene.activation_changed(go, now_active);
}

Transform* Transform::get_child(int index) const {
    if (index < 0 || index >= child_count()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::sibling_index() const {
    const auto& list = parent_ ? parent_->children_ : game_object().scene().roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Transform::set_sibling_index(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->game_object().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

}  // namespace engine
