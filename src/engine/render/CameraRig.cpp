/*
 * Moves a camera smoothly after a target and converts between world and screen. Each step works
 * out a goal position, eases the transform towards it, then eases the rotation towards the look-at
 * point as seen from the new position. The matrices and both point conversions read the transform
 * as it stands, so they show the last step taken. Screen and world conversions share the same view
 * matrix and must change together.
 */
#include "engine/render/CameraRig.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/template/ComponentRegistry.h"

namespace engine {

glm::vec3 CameraRig::goal_position() const {
    if (Transform* f = follow()) {
        glm::vec3 p = f->position();
        // The floor limits the target's height before the offset is added, so the camera keeps its
        // full offset above the floor.
        if (has_follow_floor_) p.y = std::max(p.y, follow_floor_);
        return p + follow_offset_;
    }
    return transform().position();
}

// Needs a look-at target, as it is dereferenced unchecked; goal_rotation() tests for one first.
// With the floor at 0 and a drop of 2.5, a target at y = -10 counts as -2.5, and an offset of 1
// makes the point -1.5.
glm::vec3 CameraRig::look_point() const {
    Transform* t = look_at();
    glm::vec3 p = t->position();
    if (has_follow_floor_) p.y = std::max(p.y, follow_floor_ - floor_look_drop);
    return p + look_at_offset;
}

glm::quat CameraRig::goal_rotation(const glm::vec3& from) const {
    if (!look_at()) return transform().rotation();
    glm::vec3 dir = look_point() - from;
    // Closer than 0.0001 units there is no usable direction to normalize, so the present rotation
    // stays.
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
    // The first step jumps to the goal, whatever dt is, so the camera does not glide in from where
    // its transform was placed.
    if (!snapped_) {
        snap();
        return;
    }
    if (!(dt > 0.0f)) return;
    // Exponential easing makes the result independent of the frame rate for a still goal: with a
    // damping of 0.12, one step of 0.12 s covers about 63% of the way, and so do two of 0.06 s.
    // Zero damping skips the division and goes all the way.
    const auto blend = [dt](float damping) { return damping <= 0.0f ? 1.0f : 1.0f - Math::exp(-dt / damping); };
    const glm::vec3 p = glm::mix(transform().position(), goal_position(), blend(position_damping));
    transform().set_position(p);
    transform().set_rotation(Math::slerp(transform().rotation(), goal_rotation(p), blend(rotation_damping)));
}

void CameraRig::late_update() { advance(Time::unscaled_delta_time()); }

glm::mat4 CameraRig::view_matrix() const {
    const glm::vec3 p = transform().position();
    // Built from position and rotation alone, so a scale on the transform does not distort the
    // view.
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), p) * glm::mat4_cast(transform().rotation());
    // The camera looks along its +Z; GL's eye looks along -Z: mirror Z.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

glm::mat4 CameraRig::projection_matrix(float aspect) const {
    const float a = aspect > 0.0f ? aspect : 1.0f;
    if (orthographic) return glm::ortho(-orthographic_size * a, orthographic_size * a, -orthographic_size, orthographic_size, near_clip, far_clip);
    return glm::perspective(glm::radians(field_of_view), a, near_clip, far_clip);
}

CameraRig* CameraRig::main(Scene& scene) {
    // Asked several times a frame: the rigs are visited in place rather than listed.
    CameraRig* found = nullptr;
    scene.for_each_object_of_type<CameraRig>([&](CameraRig& rig) {
        // The visit runs on after a match, so the test on found keeps the first rig from being
        // replaced by a later one.
        if (!found && rig.is_active_and_enabled()) found = &rig;
    });
    return found;
}

glm::vec3 CameraRig::world_to_screen_point(const glm::vec3& world, glm::vec2 screen) const {
    const float aspect = screen.y > 0.0f ? screen.x / screen.y : 1.0f;
    const glm::vec4 eye = view_matrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projection_matrix(aspect) * eye;
    const float w = clip.w != 0.0f ? clip.w : 1.0f;
    const glm::vec2 ndc(clip.x / w, clip.y / w);
    // The view's z is negative in front of the camera, hence the sign change. In perspective a
    // point behind it still gets an x and y, so check that z is positive before using them.
    return {(ndc.x + 1.0f) * 0.5f * screen.x, (ndc.y + 1.0f) * 0.5f * screen.y, -eye.z};
}

glm::vec3 CameraRig::screen_to_world_point(const glm::vec3& p, glm::vec2 screen) const {
    const float aspect = screen.y > 0.0f ? screen.x / screen.y : 1.0f;
    // Pixels to -1..1, the reverse of world_to_screen_point(): x = 960 on a 1920 wide screen gives
    // 0. An empty screen counts as its centre.
    const glm::vec2 ndc(screen.x > 0.0f ? p.x / screen.x * 2.0f - 1.0f : 0.0f, screen.y > 0.0f ? p.y / screen.y * 2.0f - 1.0f : 0.0f);
    // Half the visible height at that distance.
    const float half_h = orthographic ? orthographic_size : p.z * std::tan(glm::radians(field_of_view) * 0.5f);
    // GL's eye looks along -Z.
    const glm::vec4 eye(ndc.x * half_h * aspect, ndc.y * half_h, -p.z, 1.0f);
    return glm::vec3(glm::inverse(view_matrix()) * eye);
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
        .field("orthographic", &CameraRig::orthographic)
        .field("orthographic_size", &CameraRig::orthographic_size)
        .field("field_of_view", &CameraRig::field_of_view)
        .field("near_clip", &CameraRig::near_clip)
        .field("far_clip", &CameraRig::far_clip);
}

}  // namespace engine
