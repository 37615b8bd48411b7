// The physics world brings up to date only the colliders whose transforms told it of a change.
// What that could miss: a collider carried by an ancestor, one re-parented, made, switched off and
// on or destroyed in the middle of a frame, and a shape grown by a parent's scale. Each case is
// checked by queries right after the change (a query always sees current poses) and after a
// frame.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "physics/Physics_Fixture.h"

using namespace engine;

namespace {

bool finds(PhysicsWorld& world, const Collider* c, glm::vec3 at) {
    for (Collider* found : world.overlap_sphere(at, 0.05f))
        if (found == c) return true;
    return false;
}

// Top (at the origin) holds Mid (at x = 2), which holds the probe: a unit box at Mid's origin.
// Other stands apart at z = 20.
struct Rig {
    GameObject* top;
    GameObject* mid;
    GameObject* other;
    BoxCollider* probe;
};

struct PoseCase {
    const char* name;
    // Changes the rig after a settled frame and returns the probe's collider after the change.
    std::function<BoxCollider*(Scene&, const Rig&)> change;
    glm::vec3 found_at;    // a point inside the probe after the change
    glm::vec3 gone_from;   // a point that was inside it before and is not any more
};

void PrintTo(const PoseCase& c, std::ostream* os) { *os << c.name; }

class PoseTrackingTest : public PhysicsFixture, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(PoseTrackingTest, QueriesSeeTheNewPoseAtOnceAndAfterAFrame) {
    Rig rig;
    rig.top = &scene().create("Top");
    rig.mid = &scene().create("Mid", &rig.top->transform());
    rig.mid->transform().set_local_position({2, 0, 0});
    GameObject& probe_go = scene().create("Probe", &rig.mid->transform());
    rig.probe = &probe_go.add_component<BoxCollider>();
    rig.probe->size = {1, 1, 1};
    rig.other = &scene().create("Other");
    rig.other->transform().set_position({0, 0, 20});
    frames(1);
    ASSERT_TRUE(finds(world, rig.probe, {2, 0, 0}));

    const PoseCase& p = GetParam();
    BoxCollider* c = p.change(scene(), rig);
    EXPECT_TRUE(finds(world, c, p.found_at));
    EXPECT_FALSE(finds(world, c, p.gone_from));
    frames(1);
    EXPECT_TRUE(finds(world, c, p.found_at));
    EXPECT_FALSE(finds(world, c, p.gone_from));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PoseTrackingTest,
    ::testing::Values(
        PoseCase{"GrandparentMoved",
                 [](Scene&, const Rig& r) {
                     r.top->transform().set_position({0, 5, 0});
                     return r.probe;
                 },
                 {2, 5, 0}, {2, 0, 0}},
        PoseCase{"ParentTurned",
                 [](Scene&, const Rig& r) {
                     r.top->transform().set_euler_angles({0, 90, 0});  // Mid's +x now points along -z
                     return r.probe;
                 },
                 {0, 0, -2}, {2, 0, 0}},
        PoseCase{"MovedTwiceThenBack",
                 [](Scene&, const Rig& r) {
                     r.top->transform().set_position({0, 5, 0});
                     r.probe->transform().set_local_position({0, 0, 3});
                     r.top->transform().set_position({0, 0, 0});
                     return r.probe;
                 },
                 {2, 0, 3}, {2, 0, 0}},
        PoseCase{"ReparentedUnderAMovedObject",
                 [](Scene&, const Rig& r) {
                     Transform& other = r.other->transform();
                     other.set_position({0, 0, 30});
                     r.probe->transform().set_parent(&other, false);
                     return r.probe;
                 },
                 {0, 0, 30}, {2, 0, 0}},
        PoseCase{"MadeUnderAParentMovedInTheSameFrame",
                 [](Scene& s, const Rig& r) {
                     r.top->transform().set_position({0, -5, 0});
                     GameObject& fresh = s.create("Fresh", &r.mid->transform());
                     fresh.transform().set_local_position({0, 0, 4});
                     auto& box = fresh.add_component<BoxCollider>();
                     box.size = {1, 1, 1};
                     r.top->transform().set_position({0, -6, 0});  // and moved again before any query
                     return &box;
                 },
                 {2, -6, 4}, {2, -5, 4}},
        PoseCase{"SwitchedOffWhileItsParentMovedThenOn",
                 [](Scene&, const Rig& r) {
                     r.top->transform().set_position({0, 5, 0});
                     r.probe->set_enabled(false);
                     r.top->transform().set_position({0, 8, 0});
                     r.probe->set_enabled(true);
                     return r.probe;
                 },
                 {2, 8, 0}, {2, 5, 0}},
        PoseCase{"GrownByItsGrandparentsScale",
                 [](Scene&, const Rig& r) {
                     r.top->transform().set_local_scale({1, 4, 0.25f});  // Mid stays at x = 2
                     return r.probe;
                 },
                 {2, 1.8f, 0}, {2, 0, 0.4f}}),
    [](const ::testing::TestParamInfo<PoseCase>& info) { return std::string(info.param.name); });

// Moves its object's parent in late update, after the sync step: the children's colliders are
// waiting for the next pose update when the frame ends.
struct CarryInLateUpdate : Component {
    glm::vec3 to{0.0f};
    void late_update() override { transform().set_position(to); }
};

class PoseTracking : public PhysicsFixture {};

TEST_F(PoseTracking, CollidersDestroyedWhileWaitingForTheirUpdateAreForgotten) {
    GameObject& carrier = scene().create("Carrier");
    auto& carry = carrier.add_component<CarryInLateUpdate>();
    std::vector<GameObject*> doomed;
    for (int i = 0; i < 3; ++i) {
        GameObject& go = scene().create("Doomed" + std::to_string(i), &carrier.transform());
        go.transform().set_local_position({0, 0, 2.0f * static_cast<float>(i)});
        go.add_component<BoxCollider>().size = {1, 1, 1};
        doomed.push_back(&go);
    }
    GameObject& kept_go = scene().create("Kept", &carrier.transform());
    kept_go.transform().set_local_position({0, 0, 10});
    auto& kept = kept_go.add_component<BoxCollider>();
    frames(1);

    carry.to = {5, 0, 0};
    for (GameObject* go : doomed) scene().destroy(go);  // gone at the end of the frame, after the carry
    frames(1);
    EXPECT_TRUE(finds(world, &kept, {5, 0, 10}));
    EXPECT_TRUE(world.overlap_sphere({5, 0, 2}, 0.5f).empty());
    carry.to = {9, 0, 0};
    frames(1);
    EXPECT_TRUE(finds(world, &kept, {9, 0, 10}));
}

// A trigger that moves only through its parent still makes and ends its pairs.
TEST_F(PoseTracking, ATriggerCarriedByItsParentEntersAndExits) {
    GameObject& arm = scene().create("Arm");
    GameObject& blade_go = scene().create("Blade", &arm.transform());
    blade_go.transform().set_local_position({3, 1, 0});
    auto& blade = blade_go.add_component<BoxCollider>();
    blade.size = {1, 1, 1};
    blade.is_trigger = true;
    blade.set_kinematic_marker(true);
    auto& log = blade_go.add_component<TriggerLog>();
    mover("Runner", {0, 0, 3});
    frames(1);
    EXPECT_TRUE(log.enters.empty());

    arm.transform().set_euler_angles({0, -90, 0});  // the blade swings to (0, 1, 3)
    frames(1);
    EXPECT_EQ(log.enters, std::vector<std::string>{"Runner"});
    arm.transform().set_euler_angles({0, 180, 0});
    frames(1);
    EXPECT_EQ(log.exits, std::vector<std::string>{"Runner"});
}

}  // namespace
