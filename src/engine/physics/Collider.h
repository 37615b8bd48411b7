#pragma once
#include <glm/glm.hpp>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class ComponentType;
class PhysicsWorld;
class RigidBody;

// The primitive a collider presents to the physics world, already scaled to world size.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    glm::vec3 half_extents{0.5f};  // Box
    float radius = 0.5f;           // Sphere, Capsule
    float height = 2.0f;           // Capsule: total height along local Y, caps included
    bool operator==(const ColliderShape&) const = default;
};

// Base of every collider. It sits on its object's transform (offset by `center`, in local space)
// and takes the object's layer. Enabling is Component::set_enabled; a disabled or inactive collider
// is out of the world: queries do not see it, it blocks nothing and it sends no trigger exit.
//
// Fields may be changed at any time: a move of the object counts from the next query, an edit of
// the size, centre, trigger flag or layer from the next frame's physics sync.
class Collider : public Component, private TransformWatch {
public:
    // Registry tag of every collider type (objects carrying one collide with the course).
    static constexpr const char* kRegistryTag = "collider";
    // The design fields every trigger-capable collider shares (is_trigger, center, kinematic),
    // added to the type a collider's own registration is building.
    static void register_shared_fields(ComponentType& type);

    Collider();
    ~Collider() override;

    bool is_trigger = false;  // true: reports overlaps, blocks nothing
    glm::vec3 center{0.0f};   // shape offset from the object's origin, local units (scaled with it)

    // Marks a collider whose object moves (a turning arm, a sliding laser) so that its overlaps
    // with triggers are tracked like those of a character mover or rigid body.
    void set_kinematic_marker(bool on) { set_flag(kKinematicMarker, on); }
    bool is_kinematic() const { return flag(kKinematicMarker); }

    int layer() const { return game_object().layer(); }
    // In the world right now (active, enabled, registered).
    bool is_in_world() const { return world_ != nullptr; }
    RigidBody* attached_rigidbody() const;

    // World-space frame of the shape: the transform's pose with `center` applied.
    virtual glm::vec3 world_center() const;
    virtual glm::quat world_rotation() const;
    virtual ColliderShape world_shape() const = 0;
    // The raw size fields, compared each frame to notice edits without a move.
    virtual glm::vec4 shape_fields() const = 0;

protected:
    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

private:
    // While in the world: queues the collider for the next pose update.
    void world_pose_changed() override;

    friend class PhysicsWorld;
    friend struct ColliderAccess;
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btCollisionObject> object_;
    std::unique_ptr<btCollisionShape> shape_;
    ColliderShape built_shape_{};
    std::size_t slot_ = 0;  // index in the world's registration order
    unsigned long synced_version_ = ~0ul;  // the transform's world version last copied to Bullet
    glm::vec3 synced_center_{0.0f};
    int synced_layer_ = -1;
    glm::vec4 synced_fields_{0.0f};

    // State bits the physics world keeps per collider, in one word. Each bit says when it is set.
    enum Flag : std::uint16_t {
        kSyncedTrigger = 1u << 0,    // the Bullet object is a trigger: is_trigger as of the last sync
        kSimulated = 1u << 1,        // object_ is a btRigidBody stepped by the dynamics world
        kKinematicMarker = 1u << 2,  // marked as moving by set_kinematic_marker (design data)
        kMoving = 1u << 3,           // a mover or has a rigid body: tracked against triggers; per build
        kTouched = 1u << 4,          // the Bullet object changed (pose, shape, flags, layer, rebuild) since the last sync
        kTrackedMoving = 1u << 5,    // counted as moving at the last sync
        kChanged = 1u << 6,          // touched, simulated or newly moving at the last sync: overlaps tested afresh
        kStill = 1u << 7,            // moving, unchanged and staying at the last sync: overlaps carried over
        kCharacterMover = 1u << 8,   // this collider is a CharacterMover (set by its constructor)
        kQueued = 1u << 9,           // in the world's list of colliders whose pose may have changed
    };
    bool flag(Flag f) const { return (state_bits_ & f) != 0; }
    void set_flag(Flag f, bool on) { state_bits_ = static_cast<std::uint16_t>(on ? (state_bits_ | f) : (state_bits_ & ~f)); }
    std::uint16_t state_bits_ = kTouched | kChanged;

protected:
    void mark_as_character_mover() { set_flag(kCharacterMover, true); }
};

}  // namespace engine
