#pragma once
// Shapes placed twice: as colliders in the engine's scene and as the same shapes in a Bullet
// reference world, so the query tests build both sides of a comparison in one go.
#include <btBulletCollisionCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "perf/Bullet_World.h"

inline void twin_box(engine::Scene& scene, Bullet_World& ref, const char* name, glm::vec3 at, glm::quat turn,
                     glm::vec3 size) {
    engine::GameObject& go = scene.create(name);
    go.transform().set_position(at);
    go.transform().set_rotation(turn);
    go.add_component<engine::BoxCollider>().size = size;
    ref.add(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f), at, turn, name);
}

// The ball and the turned capsule both query tests set beside their boxes.
inline void twin_ball_and_capsule(engine::Scene& scene, Bullet_World& ref) {
    {
        engine::GameObject& go = scene.create("ball");
        go.transform().set_position({3.5f, 0.5f, 0});
        go.add_component<engine::SphereCollider>().radius = 0.8f;
        ref.add(std::make_unique<btSphereShape>(0.8f), {3.5f, 0.5f, 0}, glm::quat(1, 0, 0, 0), "ball");
    }
    {
        const glm::quat turn = glm::angleAxis(1.1f, glm::normalize(glm::vec3(0.3f, 0, 1)));
        engine::GameObject& go = scene.create("capsule");
        go.transform().set_position({-3.0f, 0.2f, 1.0f});
        go.transform().set_rotation(turn);
        auto& c = go.add_component<engine::CapsuleCollider>();
        c.radius = 0.5f;
        c.height = 2.4f;
        // Bullet's height is the straight part between the caps.
        ref.add(std::make_unique<btCapsuleShape>(0.5f, 1.4f), {-3.0f, 0.2f, 1.0f}, turn, "capsule");
    }
}
