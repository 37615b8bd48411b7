#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

class ComponentRegistry;

// The follow camera: its own transform is the camera. Every late update it moves towards
// follow target + follow offset (world axes) and turns to look at the look-at target.
// Without a follow target it stays where its transform is; the renderer draws from the first
// active CameraRig.
class CameraRig : public Component {
public:
    // Tells the template registry this type's name and design fields.
    static void register_type(ComponentRegistry& registry);

    std::string type_name() const override { return "CameraRig"; }

    void set_follow(Transform* target) { follow_ = target; }
    Transform* follow() const { return follow_.get(); }
    // Defaults to the follow target when unset.
    void set_look_at(Transform* target) { look_at_ = target; }
    Transform* look_at() const { return look_at_ ? look_at_.get() : follow_.get(); }

    glm::vec3 get_follow_offset() const { return follow_offset_; }
    void set_follow_offset(const glm::vec3& offset) { follow_offset_ = offset; }

    // The lowest height (world y) of the followed point while set: a target that drops below it
    // (a runner falling into a pit) is watched from above, the camera tilting down after it,
    // instead of followed down into the hole. The look-at point follows it at most
    // floor_look_drop below the floor, so the view keeps the course beyond the hole.
    void set_follow_floor(float y) { follow_floor_ = y, has_follow_floor_ = true; }
    void clear_follow_floor() { has_follow_floor_ = false; }
    bool has_follow_floor() const { return has_follow_floor_; }
    float follow_floor() const { return follow_floor_; }

    // Point looked at, relative to the look-at target (a runner's chest rather than its feet).
    glm::vec3 look_at_offset{0.0f, 1.0f, 0.0f};  // metres, world axes
    // Time constant of the position smoothing in seconds (0 = rigid).
    float position_damping = 0.12f;
    float rotation_damping = 0.08f;  // time constant of the turn smoothing, seconds (0 = rigid)
    float floor_look_drop = 2.5f;    // metres below the follow floor the look-at point may go

    float field_of_view = 60.0f;  // vertical, degrees
    float near_clip = 0.3f;       // metres
    float far_clip = 400.0f;      // metres
    // Orthographic instead of perspective; orthographic_size is half the visible height in world
    // units (the width follows the screen's aspect).
    bool orthographic = false;
    float orthographic_size = 5.0f;  // metres

    // The camera the renderer draws from: the scene's first active rig (nullptr without one).
    static CameraRig* main(Scene& scene);
    // A world point to screen pixels for a screen of the given size: x right and y up from the
    // lower-left corner, z the distance in front of the camera. And back: a screen point at
    // distance z in front of the camera to the world.
    glm::vec3 world_to_screen_point(const glm::vec3& world, glm::vec2 screen) const;
    glm::vec3 screen_to_world_point(const glm::vec3& screen_point, glm::vec2 screen) const;

    // Puts the camera at its goal at once (after a teleport or a respawn).
    void snap();
    // Moves by dt seconds; late_update() calls it with the unscaled frame time.
    void advance(float dt);

    // Camera matrices for the renderer, with the game's left-handed axes mirrored into GL's.
    glm::mat4 view_matrix() const;
    glm::mat4 projection_matrix(float aspect) const;

protected:
    void late_update() override;

private:
    glm::vec3 goal_position() const;
    glm::vec3 look_point() const;
    glm::quat goal_rotation(const glm::vec3& from) const;

    Ref<Transform> follow_;
    Ref<Transform> look_at_;
    glm::vec3 follow_offset_{0.0f, 5.0f, -10.0f};
    float follow_floor_ = 0.0f;
    bool has_follow_floor_ = false;
    bool snapped_ = false;
};

}  // namespace engine
