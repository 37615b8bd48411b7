/*
 * Gives the physics tests a fresh engine with a physics world and short helpers that fill its
 * scene. Each helper creates an object, places it, adds one collider and sets that collider's
 * fields, so a test can start from the returned reference. Time passes only when a test runs the
 * engine, through frames, walk_frame or the engine itself.
 */
#pragma once
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

// Counts the trigger calls its object receives, with the other object's name.
class TriggerLog : public engine::Component {
public:
    // Names are copied in order of arrival, so they can still be read after the other object is
    // gone, and a repeated call shows up as a second entry.
    std::vector<std::string> enters, exits;
    void on_trigger_enter(engine::Collider& other) override { enters.push_back(other.game_object().name()); }
    void on_trigger_exit(engine::Collider& other) override { exits.push_back(other.game_object().name()); }
};

class PhysicsFixture : public ::testing::Test {
protected:
    // Must stay above world, which is initialised from it. The name does not hide the namespace,
    // because a name before :: is looked up among namespaces and types only.
    engine::Engine engine;
    engine::PhysicsWorld& world = engine.add<engine::PhysicsWorld>();

    engine::Scene& scene() { return engine.scene(); }

    engine::BoxCollider& box(const std::string& name, glm::vec3 pos, glm::vec3 size, bool trigger = false) {
        engine::GameObject& go = scene().create(name);
        go.transform().set_position(pos);
        auto& c = go.add_component<engine::BoxCollider>();
        c.size = size;
        c.is_trigger = trigger;
        return c;
    }

    // A runner-sized capsule standing with its feet at `feet`.
    engine::CharacterMover& mover(const std::string& name, glm::vec3 feet) {
        engine::GameObject& go = scene().create(name);
        go.transform().set_position(feet);
        auto& m = go.add_component<engine::CharacterMover>();
        m.radius = 0.5f;
        m.height = 2.0f;
        m.center = glm::vec3(0.0f, 1.0f, 0.0f);
        return m;
    }

    // A flat floor whose top is at y = 0.
    engine::BoxCollider& floor() { return box("Floor", {0, -0.5f, 0}, {100, 1, 100}); }

    void frames(int n) { engine.run_frames(n); }

    // One frame in which the mover walks `planar` (units/s) and falls by `fall` (units/s).
    engine::CollisionFlags walk_frame(engine::CharacterMover& m, glm::vec3 planar, float fall = -9.18f) {
        constexpr float dt = 1.0f / 60.0f;
        // Falls first and walks second, joining the flags of both moves, so Below from the fall is
        // not lost when the walk touches nothing. The engine steps last, after the mover has
        // reached its place for this frame.
        engine::CollisionFlags flags = m.move(glm::vec3(0.0f, fall * dt, 0.0f));
        flags |= m.move(planar * dt);
        engine.step(dt);
        return flags;
    }
};
