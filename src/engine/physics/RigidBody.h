#pragma once
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class ComponentRegistry;

class Collider;

// A body for the first Collider on the same object. It starts kinematic: the collider follows the
// transform like any other (and its trigger overlaps are tracked). After set_kinematic(false) the
// dynamics world moves it: it falls under gravity, collides with non-trigger colliders and writes
// its pose back to the transform each fixed step. Moving the transform of a simulated body
// teleports it.
class RigidBody : public Component {
public:
    // Tells the template registry this type's name and design fields.
    static void register_type(ComponentRegistry& registry);

    // Read when the body becomes simulated.
    float mass = 1.0f;          // kilograms
    bool use_gravity = true;    // falls under the world's gravity (9.81 m/s² down)
    float friction = 0.5f;      // friction coefficient, no unit (0 = ice)
    float restitution = 0.0f;   // bounciness, no unit (0 = none, 1 = elastic)

    bool is_kinematic() const { return kinematic_; }
    void set_kinematic(bool kinematic);

    // Linear velocity in units per second (zero while kinematic).
    glm::vec3 velocity() const;
    void set_velocity(const glm::vec3& v);
    glm::vec3 angular_velocity() const;
    void set_angular_velocity(const glm::vec3& w);
    // Adds an impulse (units·mass per second) to a simulated body.
    void add_impulse(const glm::vec3& impulse);

    Collider* collider() const;
    std::string type_name() const override { return "RigidBody"; }

protected:
    void on_enable() override;
    void on_disable() override;

private:
    friend class PhysicsWorld;
    bool kinematic_ = true;
    glm::vec3 pending_velocity_{0.0f};
    glm::vec3 pending_angular_{0.0f};
};

}  // namespace engine
