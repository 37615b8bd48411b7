// Trigger tracking with many colliders moving at once, against a reference worked out from the
// shapes alone: which pairs count, each change of overlap entered or exited once on both sides
// (nothing while a pair stays), the trigger's side first, and each frame's exits before its
// enters, every list in the order the colliders were made. Some movers stand still for stretches,
// so the pairs carried over without a test of their own are checked too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"

using namespace engine;

namespace {

std::vector<std::string>* g_heard = nullptr;

struct Listener : Component {
    void on_trigger_enter(Collider& other) override { g_heard->push_back(game_object().name() + " enter " + other.game_object().name()); }
    void on_trigger_exit(Collider& other) override { g_heard->push_back(game_object().name() + " exit " + other.game_object().name()); }
};

struct Body {
    std::string name;
    bool capsule, trigger, moving;
    float radius, height;  // height for capsules, caps included
    glm::vec3 home, reach;
    float speed, phase;
    Collider* collider = nullptr;

    // Where it is in a frame; a mover stands for one stretch of 20 frames in three.
    glm::vec3 at(int frame) const {
        if (!moving) return home;
        const int still_from = (frame / 20) * 20;
        const int f = (frame / 20 + static_cast<int>(phase * 10)) % 3 == 0 ? still_from : frame;
        const float t = speed * static_cast<float>(f) / 60.0f + phase;
        return home + reach * glm::vec3(std::sin(t), std::sin(1.7f * t), std::cos(t));
    }
};

// Distance between the two shapes' surfaces (negative inside): a sphere is its centre, an
// upright capsule its vertical segment, each grown by its radius.
float gap(const Body& a, glm::vec3 pa, const Body& b, glm::vec3 pb) {
    const float ha = a.capsule ? a.height * 0.5f - a.radius : 0.0f;
    const float hb = b.capsule ? b.height * 0.5f - b.radius : 0.0f;
    const glm::vec3 d = pb - pa;
    const float dy = std::max(0.0f, std::abs(d.y) - ha - hb);  // vertical segments: the gap between their spans
    return std::sqrt(d.x * d.x + d.z * d.z + dy * dy) - a.radius - b.radius;
}

}  // namespace

TEST(TriggerOrder, ManyMovingCollidersMatchTheShapesFrameByFrame) {
    std::vector<std::string> heard;
    g_heard = &heard;
    Engine e;
    e.add<PhysicsWorld>();
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);

    // Moving runners (capsules) and balls, moving trigger zones, standing trigger zones and
    // standing walls, all crowded into a few units so that pairs come and go every frame.
    std::vector<Body> bodies;
    struct Kind {
        const char* name;
        int count;
        bool capsule, trigger, moving;
    };
    for (const Kind& k : {Kind{"runner", 8, true, false, true}, Kind{"ball", 6, false, false, true},
                          Kind{"sweeper", 5, false, true, true}, Kind{"zone", 6, false, true, false},
                          Kind{"wall", 4, false, false, false}, Kind{"post", 3, true, true, false}}) {
        for (int i = 0; i < k.count; ++i) {
            Body b{std::string(k.name) + std::to_string(i), k.capsule, k.trigger, k.moving,
                   0.3f + 0.5f * u(rng), 0.0f,
                   {8.0f * u(rng) - 4.0f, 1.0f * u(rng), 8.0f * u(rng) - 4.0f},
                   {1.0f + 3.0f * u(rng), 0.5f * u(rng), 1.0f + 3.0f * u(rng)},
                   0.5f + 2.5f * u(rng), 6.28f * u(rng)};
            b.height = 2.0f * b.radius + 1.5f * u(rng);
            bodies.push_back(b);
        }
    }
    // Made in a shuffled order, so that creation order is not the order of the kinds above.
    std::shuffle(bodies.begin(), bodies.end(), rng);
    for (Body& b : bodies) {
        GameObject& go = e.scene().create(b.name);
        go.transform().set_position(b.at(0));
        if (b.capsule) {
            auto& c = go.add_component<CapsuleCollider>();
            c.radius = b.radius;
            c.height = b.height;
            b.collider = &c;
        } else {
            auto& c = go.add_component<SphereCollider>();
            c.radius = b.radius;
            b.collider = &c;
        }
        b.collider->is_trigger = b.trigger;
        b.collider->set_kinematic_marker(b.moving);
        go.add_component<Listener>();
    }

    // The reference: a pair counts with a trigger on one side and a mover on one side.
    std::vector<std::pair<const Body*, const Body*>> pairs;  // in order of creation of both sides
    for (const Body& a : bodies)
        for (const Body& b : bodies)
            if (a.collider->instance_id() < b.collider->instance_id() && (a.trigger || b.trigger) && (a.moving || b.moving))
                pairs.emplace_back(&a, &b);
    std::sort(pairs.begin(), pairs.end(), [](auto& x, auto& y) {
        auto key = [](auto& p) { return std::make_pair(p.first->collider->instance_id(), p.second->collider->instance_id()); };
        return key(x) < key(y);
    });
    std::vector<bool> inside(pairs.size(), false);
    int changes = 0, stays = 0;

    for (int frame = 0; frame < 300; ++frame) {
        for (const Body& b : bodies) b.collider->transform().set_position(b.at(frame));
        heard.clear();
        e.step(1.0f / 60);

        std::vector<std::string> exits, enters;
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const auto [a, b] = pairs[i];
            const float g = gap(*a, a->at(frame), *b, b->at(frame));
            ASSERT_GT(std::abs(g), 1e-4f) << a->name << " and " << b->name << " only touch in frame " << frame
                                          << ": move the fixture's seed";
            const bool now = g < 0.0f;
            if (now == inside[i]) {
                stays += now;
                continue;
            }
            const Body* first = !a->trigger && b->trigger ? b : a;
            const Body* second = first == a ? b : a;
            const char* verb = now ? " enter " : " exit ";
            auto& list = now ? enters : exits;
            list.push_back(first->name + verb + second->name);
            list.push_back(second->name + verb + first->name);
            inside[i] = now;
            ++changes;
        }
        exits.insert(exits.end(), enters.begin(), enters.end());
        ASSERT_EQ(heard, exits) << "frame " << frame;
    }
    // The fixture makes many changes and long overlaps: the comparison above had work to do.
    EXPECT_GT(changes, 100);
    EXPECT_GT(stays, 1000);
    g_heard = nullptr;
}

// A collider that stands still for many frames (a resting mover's pairs are carried over without
// a test) must still be seen when its kinematic marker is switched, when a standing zone is moved
// onto it, and when it moves itself.
TEST(TriggerOrder, StandingCollidersWakeWhenMarkedMovedOrMovedOnto) {
    std::vector<std::string> heard;
    g_heard = &heard;
    Engine e;
    e.add<PhysicsWorld>();
    auto make = [&](const char* name, glm::vec3 at, bool trigger) -> Collider& {
        GameObject& go = e.scene().create(name);
        go.transform().set_position(at);
        auto& c = go.add_component<SphereCollider>();
        c.radius = 0.5f;
        c.is_trigger = trigger;
        go.add_component<Listener>();
        return c;
    };
    Collider& zone = make("zone", {0, 0, 0}, true);
    Collider& crate = make("crate", {0.5f, 0, 0}, false);  // inside the zone, neither moving
    Collider& far_zone = make("far", {20, 0, 0}, true);
    auto frames_heard = [&](int n) {
        heard.clear();
        for (int i = 0; i < n; ++i) e.step(1.0f / 60);
        return heard;
    };
    using Heard = std::vector<std::string>;
    EXPECT_EQ(frames_heard(5), Heard{});

    crate.set_kinematic_marker(true);
    EXPECT_EQ(frames_heard(1), (Heard{"zone enter crate", "crate enter zone"}));
    EXPECT_EQ(frames_heard(5), Heard{});
    crate.set_kinematic_marker(false);  // neither moves: the pair no longer counts
    EXPECT_EQ(frames_heard(1), (Heard{"zone exit crate", "crate exit zone"}));
    EXPECT_EQ(frames_heard(5), Heard{});

    crate.set_kinematic_marker(true);
    frames_heard(5);
    far_zone.transform().set_position({1, 0, 0});  // a standing zone moved onto the resting mover
    EXPECT_EQ(frames_heard(1), (Heard{"far enter crate", "crate enter far"}));
    crate.transform().set_position({-5, 0, 0});  // the mover leaves both after resting
    EXPECT_EQ(frames_heard(1), (Heard{"zone exit crate", "crate exit zone", "far exit crate", "crate exit far"}));
    zone.transform().set_position({-5.5f, 0, 0});
    EXPECT_EQ(frames_heard(1), (Heard{"zone enter crate", "crate enter zone"}));    g_heard = nullptr;
}
