#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/runtime/Subsystem.h"

namespace engine {

class Collider;
class CharacterMover;
class RigidBody;

// Whether a query sees trigger colliders. Queries ignore triggers unless asked: a ground test
// must not stand on a checkpoint or a death zone.
enum class QueryTriggers { Ignore, Collide };

// Every layer except "Ignore Raycast" (2).
constexpr unsigned kDefaultQueryMask = ~(1u << 2);

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

// The physics of the scene, over Bullet. Colliders join when they are enabled in an active object
// and leave when disabled or destroyed. Each frame (sync step) every collider follows its
// transform and trigger enter/exit are delivered; queries first catch up with transforms moved
// since. Simulated rigid bodies advance in the fixed step.
//
// Triggers: a pair counts when at least one side is a trigger and at least one side moves (a
// character mover, a collider with a RigidBody, or one marked kinematic). Enter and exit are sent
// once per change of overlap to every active, enabled component of both objects, the trigger's
// side first; a callback that throws is logged and the others still hear. A sync step delivers
// its exits before its enters, each in the order the two colliders were made (their instance
// ids). A collider that is disabled, deactivated or destroyed leaves its pairs silently; coming
// back while still overlapping enters again. Overlap is worked out from the two shapes (GJK only
// for two boxes within their margins of each other) on the pairs whose broadphase boxes meet.
class PhysicsWorld : public Subsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the running engine, or nullptr when it has none.
    static PhysicsWorld* current();

    void fixed_step(float dt) override;
    void sync_step() override;

    glm::vec3 gravity() const { return gravity_; }
    void set_gravity(const glm::vec3& g);

    // Colliders in the world overlapping the sphere, each once.
    std::vector<Collider*> overlap_sphere(const glm::vec3& center, float radius, unsigned layer_mask = kDefaultQueryMask,
                                          QueryTriggers triggers = QueryTriggers::Ignore);
    bool check_sphere(const glm::vec3& center, float radius, unsigned layer_mask = kDefaultQueryMask,
                      QueryTriggers triggers = QueryTriggers::Ignore);
    // True when the point lies inside (or within 0.01 of) the collider's shape. Works for triggers
    // and any layer; false for a collider that is not in the world.
    bool point_inside(const Collider& collider, const glm::vec3& point);
    // Closest hit along the ray within max_distance.
    bool raycast(const glm::vec3& origin, const glm::vec3& direction, float max_distance, RaycastHit* hit = nullptr,
                 unsigned layer_mask = kDefaultQueryMask, QueryTriggers triggers = QueryTriggers::Ignore);

    // Brings every collider up to date with its transform (queries and the sync step call it).
    // Edits of fields and layers are picked up once per frame, by the sync step.
    void sync_transforms();

    // Internal, used by the collider and mover code.
    struct Impl;
    Impl& impl() { return *impl_; }
    void add(Collider& c);
    void remove(Collider& c);
    void refresh_body(Collider& c);  // a RigidBody changed mode

private:
    void create_object(Collider& c);
    void sync_fields();
    void destroy_object(Collider& c);
    std::unique_ptr<Impl> impl_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
};

}  // namespace engine
