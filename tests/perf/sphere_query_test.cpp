// The world's sphere query works the overlap out from each shape instead of running Bullet's
// contact test; Bullet's own contact test on a world of the same shapes is the reference, for
// query spheres all round a turned box, a sphere and a turned capsule, small and large, deep
// inside and just clear.
#include <gtest/gtest.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "perf/Bullet_World.h"
#include "perf/Twin_Shapes.h"

using namespace engine;

namespace {

struct Reference : Bullet_World {
    // The names the sphere overlaps, or nothing when it only just touches or misses one (within
    // 1e-4), where the two ways may fairly differ by rounding.
    std::optional<std::vector<std::string>> overlapping(const glm::vec3& c, float r) {
        btSphereShape shape(r);
        btCollisionObject probe;
        probe.setCollisionShape(&shape);
        btTransform t;
        t.setIdentity();
        t.setOrigin({c.x, c.y, c.z});
        probe.setWorldTransform(t);
        struct Collect : btCollisionWorld::ContactResultCallback {
            const btCollisionObject* probe;
            std::vector<int> hit;
            bool close_call = false;
            btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                                     const btCollisionObjectWrapper* b, int, int) override {
                const btCollisionObject* other = a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
                if (std::abs(cp.getDistance()) < 1e-4f) close_call = true;
                if (cp.getDistance() <= 0.0f && std::find(hit.begin(), hit.end(), other->getUserIndex()) == hit.end())
                    hit.push_back(other->getUserIndex());
                return 0;
            }
        } cb;
        cb.probe = &probe;
        world.contactTest(&probe, cb);
        if (cb.close_call) return std::nullopt;
        std::vector<std::string> out;
        for (int i : cb.hit) out.push_back(names[static_cast<std::size_t>(i)]);
        std::sort(out.begin(), out.end());
        return out;
    }
};

}  // namespace

TEST(SphereQuery, MatchesBulletsContactTestAllRoundEachShape) {
    Engine e;
    auto& physics = e.add<PhysicsWorld>();
    Reference ref;

    const glm::quat box_turn = glm::angleAxis(0.6f, glm::normalize(glm::vec3(1, 2, 0.5f)));
    twin_box(e.scene(), ref, "box", {0, 0, 0}, box_turn, {2.0f, 1.0f, 3.0f});
    twin_ball_and_capsule(e.scene(), ref);
    e.step(1.0f / 60);

    std::mt19937 rng(11);
    std::uniform_real_distribution<float> x(-5.5f, 5.5f), yz(-3.0f, 3.0f), size(0.02f, 1.2f);
    int compared = 0, hits = 0;
    for (int i = 0; i < 4000; ++i) {
        const glm::vec3 c{x(rng), yz(rng), yz(rng)};
        const float r = size(rng);
        const auto expected = ref.overlapping(c, r);
        if (!expected) continue;
        std::vector<std::string> got;
        for (Collider* col : physics.overlap_sphere(c, r)) got.push_back(col->game_object().name());
        std::sort(got.begin(), got.end());
        ASSERT_EQ(got, *expected) << "sphere at " << c.x << ", " << c.y << ", " << c.z << " radius " << r;
        EXPECT_EQ(physics.check_sphere(c, r), !expected->empty());
        ++compared;
        hits += !expected->empty();
    }
    // Enough of both answers to mean something.
    EXPECT_GT(hits, 300);
    EXPECT_GT(compared - hits, 300);
}
