#include "engine/render/CameraRig.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/scene/template/ComponentRegistry.h"

namespace engine {

glm::vec3 CameraRig::goal_position() const {
    if (Transform* f = follow()) {
        glm::vec3 p = f->position();
        if (has_follow_floor_) p.y = std::max(p.y, follow_floor_);
        return p + follow_offset_;
    }
    return transform().position();
}

glm::vec3 CameraRig::look_point() const {
    Transform* t = look_at();
    glm::vec3 p = t->position();
    if (has_follow_floor_) p.y = std::max(p.y, follow_floor_ - floor_look_drop);
    return p + look_at_offset;
}

glm::quat CameraRig::goal_rotation(const glm::vec3& from) const {
    if (!look_at()) return transform().rotation();
    glm::vec3 dir = look_point() - from;
    if (glm::dot(dir, dir) < 1e-8f) return transform().rotation();
    dir = glm::normalize(dir);
    // Looking straight up or down: any up that is not parallel keeps the basis sound.
    const glm::vec3 up = std::abs(dir.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    return glm::quatLookAtLH(dir, up);
}

void CameraRig::snap() {
    const glm::vec3 p = goal_position();
    transform().set_position(p);
    transform().set_rotation(goal_rotation(p));
    snapped_ = true;
}

void CameraRig::advance(float dt) {
    if (!snapped_) {
        snap();
        return;
    }
    if (!(dt > 0.0f)) return;
    const auto blend = [dt](float damping) { return damping <= 0.0f ? 1.0f : 1.0f - Math::exp(-dt / damping); };
    const glm::vec3 p = glm::mix(transform().position(), goal_position(), blend(position_damping));
    transform().set_position(p);
    transform().set_rotation(Math::slerp(transform().rotation(), goal_rotation(p), blend(rotation_damping)));
}

void CameraRig::late_update() { advance(Time::unscaled_delta_time()); }

glm::mat4 CameraRig::view_matrix() const {
    const glm::vec3 p = transform().position();
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), p) * glm::mat4_cast(transform().rotation());
    // The camera looks along its +Z; GL's eye looks along -Z: mirror Z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

glm::mat4 CameraRig::projection_matrix(float aspect) const {
    return glm::perspective(glm::radians(field_of_view), aspect > 0.0f ? aspect : 1.0f, near_clip, far_clip);
}

void CameraRig::register_type(ComponentRegistry& registry) {
    registry.add<CameraRig>("CameraRig")
        .setter<Transform*>("follow", [](CameraRig& c, Transform* const& t) { c.set_follow(t); })
        .setter<Transform*>("look_at", [](CameraRig& c, Transform* const& t) { c.set_look_at(t); })
        .setter<glm::vec3>("follow_offset", [](CameraRig& c, const glm::vec3& o) { c.set_follow_offset(o); })
        .field("look_at_offset", &CameraRig::look_at_offset)
        .field("position_damping", &CameraRig::position_damping)
        .field("rotation_damping", &CameraRig::rotation_damping)
        .field("floor_look_drop", &CameraRig::floor_look_drop)
        .field("field_of_view", &CameraRig::field_of_view)
        .field("near_clip", &CameraRig::near_clip)
        .field("far_clip", &CameraRig::far_clip);
}

}  // namespace engine
