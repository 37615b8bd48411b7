#pragma once
// A plain Bullet collision world of named shapes, built beside the engine's: the reference the
// query tests judge by.
#include <btBulletCollisionCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

struct Bullet_World {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::string> names;  // by each object's user index

    // The objects go before the world: it must let go of them first.
    ~Bullet_World() {
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }

    void add(std::unique_ptr<btCollisionShape> shape, const glm::vec3& at, const glm::quat& turn, std::string name) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape.get());
        btTransform t;
        t.setOrigin({at.x, at.y, at.z});
        t.setRotation({turn.x, turn.y, turn.z, turn.w});
        o->setWorldTransform(t);
        world.addCollisionObject(o.get());
        o->setUserIndex(static_cast<int>(names.size()));
        names.push_back(std::move(name));
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(o));
    }
};
