#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class ComponentRegistry;

// What a move touched.
enum class CollisionFlags : unsigned { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
inline CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool has(CollisionFlags set, CollisionFlags flag) { return (set & flag) != CollisionFlags::None; }

// A kinematic upright capsule moved by requested displacements: collide and slide along walls,
// climb steps up to `step_offset`, refuse slopes steeper than `slope_limit` (degrees), keep
// `skin_width` between itself and what it touches, and push itself out of anything it starts in.
// Only non-trigger colliders block it; it still enters triggers. It writes its object's world
// position, so a mover parented to a moving platform is carried and still collides.
// The capsule stays upright whatever the object's rotation; `center` is scaled, not rotated.
// Disabled (set_enabled(false)) it neither moves nor collides.
class CharacterMover : public Collider {
public:
    // Tells the template registry this type's name and design fields.
    static void register_type(ComponentRegistry& registry);

    float radius = 0.5f;         // capsule radius, metres
    float height = 2.0f;         // capsule height, caps included, metres
    float step_offset = 0.3f;    // tallest ledge climbed without a jump, metres
    float slope_limit = 45.0f;   // steepest walkable slope, degrees from level
    float skin_width = 0.02f;    // gap kept between the capsule and what it touches, metres
    int max_iterations = 5;      // slide passes per move at most (a count)

    CharacterMover();

    CollisionFlags move(glm::vec3 displacement);

    // Actual displacement of the last move divided by that frame's time.
    glm::vec3 velocity() const { return velocity_; }
    bool is_grounded() const { return has(flags_, CollisionFlags::Below); }
    CollisionFlags collision_flags() const { return flags_; }

    glm::vec3 world_center() const override;
    glm::quat world_rotation() const override;
    ColliderShape world_shape() const override;
    glm::vec4 shape_fields() const override { return {radius, height, 0.0f, 0.0f}; }
    std::string type_name() const override { return "CharacterMover"; }

protected:
    void on_disable() override;

private:
    glm::vec3 velocity_{0.0f};
    CollisionFlags flags_ = CollisionFlags::None;
    // The blocking objects near the current move, gathered once from the broadphase; kept
    // between moves only so that its storage is reused.
    std::vector<btCollisionObject*> nearby_;
};

}  // namespace engine
