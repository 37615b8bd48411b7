// The world's ray test meets boxes by a slab test in each box's frame and finds its candidates by
// a box query when the ray runs along an axis; Bullet's own ray test on a world of the same shapes
// is the reference (it is good to a centimetre or two on turned faces, and sees nothing from a
// start that close to a box, and now and then puts a hit well off the box it names; the boxes' hits
// must lie exactly on their faces), for rays in every
// direction and along the axes, from outside and from inside turned, overlapping boxes, with a
// sphere and a capsule among them. And a blob shadow, which lies on what its ray meets, follows a
// platform that moves and tilts under its caster.
#include <gtest/gtest.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "perf/Bullet_World.h"
#include "perf/Twin_Shapes.h"

using namespace engine;

namespace {

struct Reference : Bullet_World {
    const btCollisionObject* box_named(const std::string& name) const {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name && objects[i]->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE)
                return objects[i].get();
        return nullptr;
    }
    static btVector3 half(const btCollisionObject& box) {
        return static_cast<const btBoxShape*>(box.getCollisionShape())->getHalfExtentsWithMargin();
    }
    // Whether the point lies on an edge or a corner of the named box (within 2 cm of two faces),
    // where Bullet's iterative cast, good to about a centimetre, may fairly answer either way.
    bool on_an_edge(const std::string& name, const glm::vec3& p) const {
        const btCollisionObject* box = box_named(name);
        if (!box) return false;
        const btVector3 local = box->getWorldTransform().invXform(btVector3(p.x, p.y, p.z));
        int faces = 0;
        for (int k = 0; k < 3; ++k) faces += std::abs(std::abs(local[k]) - half(*box)[k]) < 0.02f;
        return faces >= 2;
    }
    // Whether the point is within 2 cm of a box's surface, inside or out: Bullet's cast is unsure
    // from there.
    bool by_a_face(const glm::vec3& p) const {
        for (const auto& o : objects) {
            if (o->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) continue;
            const btVector3 local = o->getWorldTransform().invXform(btVector3(p.x, p.y, p.z));
            const btVector3 h = half(*o);
            const btVector3 d(std::abs(local.x()) - h.x(), std::abs(local.y()) - h.y(), std::abs(local.z()) - h.z());
            const btVector3 out((std::max)(d.x(), 0.0f), (std::max)(d.y(), 0.0f), (std::max)(d.z(), 0.0f));
            const float inside = (std::min)((std::max)(d.x(), (std::max)(d.y(), d.z())), 0.0f);
            if (out.length() + std::abs(inside) < 0.02f) return true;
        }
        return false;
    }
    // How far the point is from the named box's surface, and the outward normal of the face
    // nearest to it.
    float off_surface(const std::string& name, const glm::vec3& p, glm::vec3& face) const {
        const btCollisionObject& box = *box_named(name);
        const btVector3 local = box.getWorldTransform().invXform(btVector3(p.x, p.y, p.z));
        const btVector3 h = half(box);
        int k = 0;
        for (int i = 1; i < 3; ++i)
            if (std::abs(std::abs(local[i]) - h[i]) < std::abs(std::abs(local[k]) - h[k])) k = i;
        const btVector3 n = box.getWorldTransform().getBasis().getColumn(k) * (local[k] < 0.0f ? -1.0f : 1.0f);
        face = {n.x(), n.y(), n.z()};
        float worst = std::abs(std::abs(local[k]) - h[k]);
        for (int i = 0; i < 3; ++i) worst = (std::max)(worst, std::abs(local[i]) - h[i]);
        return worst;
    }

    struct Hit {
        std::string name;
        glm::vec3 point, normal;
        float fraction;
    };
    // Bullet's closest hit, or the empty name for none.
    Hit cast(const glm::vec3& from, const glm::vec3& to) {
        const btVector3 a(from.x, from.y, from.z), b(to.x, to.y, to.z);
        btCollisionWorld::ClosestRayResultCallback cb(a, b);
        world.rayTest(a, b, cb);
        if (!cb.hasHit()) return {"", glm::vec3(0.0f), glm::vec3(0.0f), 1.0f};
        const btVector3& p = cb.m_hitPointWorld;
        const btVector3 n = cb.m_hitNormalWorld.normalized();
        return {names[static_cast<std::size_t>(cb.m_collisionObject->getUserIndex())], {p.x(), p.y(), p.z()},
                {n.x(), n.y(), n.z()}, cb.m_closestHitFraction};
    }
};

struct Shapes : ::testing::Test {
    Engine e;
    PhysicsWorld& physics = e.add<PhysicsWorld>();
    Reference ref;

    Shapes() {
        twin_box(e.scene(), ref, "slab", {0, 0, 0}, glm::angleAxis(0.6f, glm::normalize(glm::vec3(1, 2, 0.5f))), {2.0f, 1.0f, 3.0f});
        twin_box(e.scene(), ref, "overlapping", {1.2f, 0.4f, 0.3f}, glm::angleAxis(-0.9f, glm::normalize(glm::vec3(0.2f, 1, -0.4f))), {1.5f, 2.0f, 1.0f});
        twin_box(e.scene(), ref, "floor", {0, -2.5f, 0}, glm::quat(1, 0, 0, 0), {12.0f, 0.5f, 8.0f});
        twin_ball_and_capsule(e.scene(), ref);
        e.step(1.0f / 60);
    }
};

}  // namespace

TEST_F(Shapes, RaysMeetWhatBulletsRayTestMeets) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> x(-5.5f, 5.5f), yz(-3.0f, 3.0f), unit(-1.0f, 1.0f), reach(0.5f, 9.0f);
    const glm::vec3 axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    int hits = 0, misses = 0, close_calls = 0;
    for (int i = 0; i < 6000; ++i) {
        const glm::vec3 from{x(rng), yz(rng), yz(rng)};
        // Every third ray along an axis (the box query), the others anywhere (the ray's walk).
        glm::vec3 dir = i % 3 == 0 ? axes[rng() % 6] : glm::vec3(unit(rng), unit(rng), unit(rng));
        if (glm::length(dir) < 0.1f) continue;
        dir = glm::normalize(dir);
        const float length = reach(rng);
        const Reference::Hit want = ref.cast(from, from + dir * length);
        RaycastHit got;
        const bool hit = physics.raycast(from, dir, length, &got);
        const std::string where = "ray " + std::to_string(i);
        const std::string met = hit ? got.collider->game_object().name() : "";
        glm::vec3 face;
        const bool bullet_off_its_box = ref.box_named(want.name) && ref.off_surface(want.name, want.point, face) > 0.03f;
        if (ref.by_a_face(from) || (hit && ref.on_an_edge(met, got.point)) ||
            (!want.name.empty() && ref.on_an_edge(want.name, want.point)) || bullet_off_its_box) {
            ++close_calls;
            continue;
        }
        if (want.name.empty()) {
            EXPECT_FALSE(hit) << where << " met " << met;
            ++misses;
            continue;
        }
        ASSERT_TRUE(hit) << where << " should meet " << want.name;
        EXPECT_EQ(met, want.name) << where;
        EXPECT_NEAR(glm::distance(got.point, want.point), 0.0f, 0.03f) << where;
        EXPECT_NEAR(got.distance, want.fraction * length, 0.03f) << where;
        if (ref.box_named(met)) {
            // On the box's face, with that face's normal: exactly, where Bullet's is near.
            EXPECT_LT(ref.off_surface(met, got.point, face), 1e-4f) << where;
            EXPECT_NEAR(glm::distance(got.normal, face), 0.0f, 1e-4f) << where;
        } else {
            EXPECT_NEAR(glm::distance(got.normal, want.normal), 0.0f, 1e-2f) << where << " (Bullet's own test)";
        }
        ++hits;
    }
    // Enough of both answers to mean something.
    EXPECT_GT(hits, 1000);
    EXPECT_GT(misses, 1000);
    EXPECT_LT(close_calls, 300) << "nearly every ray is compared";
}

TEST_F(Shapes, ARayFromInsideABoxMeetsOnlyWhatLiesBeyondIt) {
    // From the slab's centre straight down: the slab is not met, the floor below is.
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, -1, 0}, 10.0f, &hit));
    EXPECT_EQ(hit.collider->game_object().name(), "floor");
    EXPECT_NEAR(hit.point.y, -2.25f, 1e-4f);
    EXPECT_EQ(ref.cast({0, 0, 0}, {0, -10, 0}).name, "floor") << "as Bullet's own test has it";
}

TEST(BlobShadowRay, FollowsAPlatformThatMovesUnderItsCaster) {
    Engine e;
    e.add<PhysicsWorld>();
    GameObject& platform = e.scene().create("Platform");
    platform.add_component<BoxCollider>().size = {4.0f, 0.5f, 4.0f};
    GameObject& runner = e.scene().create("Runner");
    GameObject& blob = e.scene().create("Blob", &runner.transform());
    auto& shadow = blob.add_component<BlobShadow>();
    const SpriteRenderer* sprite = blob.get_component<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    runner.transform().set_position({0.5f, 3.0f, 0.0f});
    // The platform rises, slides and tilts a little each frame; the runner stays put above it.
    for (int frame = 0; frame < 120; ++frame) {
        const float t = static_cast<float>(frame) / 60.0f;
        const glm::vec3 deck{std::sin(t * 3.0f) * 1.2f, -1.0f + 2.5f * t / 2.0f, 0.3f * std::cos(t * 2.0f)};
        platform.transform().set_position(deck);
        platform.transform().set_rotation(glm::angleAxis(0.05f * std::sin(t * 5.0f), glm::vec3(0, 0, 1)));
        e.step(1.0f / 60);
        // Where the runner's vertical meets the deck's top face.
        const glm::vec3 up = platform.transform().up();
        const glm::vec3 top = deck + up * 0.25f;
        const float y = top.y - (up.x * (0.5f - top.x) + up.z * (0.0f - top.z)) / up.y;
        EXPECT_NEAR(blob.transform().position().y, y + shadow.lift, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(blob.transform().position().x, 0.5f, 1e-4f);
        EXPECT_GT(sprite->color.a, 0.0f);
    }
}
