/*
 * Places colliders in a scene and asks the physics world about them directly: which colliders a
 * sphere touches, whether a point is inside one, what a ray meets first. Positions, rotations and
 * parents may change between two queries with no frame in between, and the answers must already
 * follow. Fields changed after a collider has been queried get one frame first. The last tests run
 * the engine for a while and check that a rigid body's motion reaches both its transform and the
 * world.
 */
#include <algorithm>

#include "Physics_Fixture.h"
#include "engine/scene/Layers.h"

class ColliderTest : public PhysicsFixture {
protected:
    // Compares addresses, so two boxes of the same size and place still count as different
    // colliders.
    static bool contains(const std::vector<engine::Collider*>& v, const engine::Collider& c) {
        return std::find(v.begin(), v.end(), &c) != v.end();
    }
};

struct OverlapCase {
    const char* name;
    bool trigger;
    bool own_layer;          // the collider sits on "Ground", else on "Default"
    // Chosen by number because the bit for "Ground" is known only at run time, after
    // Layers::ensure has returned its index.
    unsigned mask_kind;      // 0 default mask, 1 only Ground, 2 only Default
    engine::QueryTriggers triggers;
    bool found;
};

class OverlapTest : public ColliderTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapTest, MasksAndTriggerSetting) {
    const OverlapCase c = GetParam();
    const int ground = engine::Layers::ensure("Ground");
    // The box reaches up to y = 1 and the query sphere down to 1.1 - 0.2 = 0.9, so they overlap by
    // 0.1 in each case. A miss can then come only from the mask or the trigger setting.
    auto& b = box("Thing", {0, 0, 0}, {2, 2, 2}, c.trigger);
    if (c.own_layer) b.game_object().set_layer(ground);
    // A mask has one bit per layer index. The plain 1u is bit 0, the layer a new object has until
    // set_layer is called.
    const unsigned mask = c.mask_kind == 0   ? engine::kDefaultQueryMask
                          : c.mask_kind == 1 ? (1u << ground)
                                             : 1u;
    const auto hits = world.overlap_sphere({0, 1.1f, 0}, 0.2f, mask, c.triggers);
    EXPECT_EQ(contains(hits, b), c.found) << c.name;
}

// The last row passes the layer mask and is still not found: a collider must get through both
// filters, and a matching layer does not make up for an ignored trigger.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapTest,
    ::testing::Values(OverlapCase{"solid, default", false, false, 0, engine::QueryTriggers::Ignore, true},
                      OverlapCase{"trigger ignored", true, false, 0, engine::QueryTriggers::Ignore, false},
                      OverlapCase{"trigger asked for", true, false, 0, engine::QueryTriggers::Collide, true},
                      OverlapCase{"ground in ground mask", false, true, 1, engine::QueryTriggers::Ignore, true},
                      OverlapCase{"default not in ground mask", false, false, 1, engine::QueryTriggers::Ignore, false},
                      OverlapCase{"ground not in default-only mask", false, true, 2, engine::QueryTriggers::Ignore, false},
                      OverlapCase{"ground trigger in ground mask", true, true, 1, engine::QueryTriggers::Ignore, false}));

TEST_F(ColliderTest, OverlapSeesOnlyTouchingEnabledCollidersOnce) {
    auto& a = box("A", {0, 0, 0}, {2, 2, 2});
    auto& far = box("Far", {0, 0, 5}, {2, 2, 2});
    // Shares its place and size with A, so being disabled is the one thing that can keep it out of
    // the result.
    auto& off = box("Off", {0, 0, 0}, {2, 2, 2});
    off.set_enabled(false);
    const auto hits = world.overlap_sphere({0, 0, 0}, 1.5f);
    // Counts rather than searches, so a collider listed twice fails too.
    EXPECT_EQ(std::count(hits.begin(), hits.end(), &a), 1);
    EXPECT_FALSE(contains(hits, far));
    EXPECT_FALSE(contains(hits, off));
    // Just clear of the face.
    EXPECT_FALSE(world.check_sphere({0, 1.25f, 0}, 0.2f));
}

struct PointCase {
    const char* name;
    glm::vec3 point;
    bool inside;
};

class PointInsideTest : public ColliderTest, public ::testing::WithParamInterface<PointCase> {};

// A box 4 long (x) by 1 by 1, turned 90 degrees about y and scaled twice along its own x by its
// parent: it reaches from z = -4 to z = 4 at x = 10.
TEST_P(PointInsideTest, TurnedScaledBox) {
    // No frame runs before the query, so point_inside has to work from the current transforms of
    // both parent and child. The box is a trigger, and that must make no difference here.
    const PointCase c = GetParam();
    auto& parent = scene().create("Arm");
    parent.transform().set_position({10, 0, 0});
    parent.transform().set_local_scale({2, 1, 1});
    auto& b = box("Bar", {0, 0, 0}, {4, 1, 1}, true);
    // With false the bar keeps its local values and so lands on the parent at x = 10 and takes on
    // its scale: half of 4 * 2 gives a reach of 4 each way.
    b.transform().set_parent(&parent.transform(), false);
    parent.transform().set_euler_angles({0, 90, 0});
    EXPECT_EQ(world.point_inside(b, c.point), c.inside) << c.name;
}

// The top face is at y = 0.5. A point 0.005 above it still counts as inside and one 0.1 above does
// not. Before the turn the bar covered x from 6 to 14, which is why x = 13 must now be outside.
INSTANTIATE_TEST_SUITE_P(Points, PointInsideTest,
                         ::testing::Values(PointCase{"centre", {10, 0, 0}, true}, PointCase{"near far end", {10, 0, 3.9f}, true},
                                           PointCase{"past far end", {10, 0, 4.1f}, false},
                                           PointCase{"on face within tolerance", {10, 0.505f, 0}, true},
                                           PointCase{"where it lay before turning", {13, 0, 0}, false},
                                           PointCase{"above", {10, 0.6f, 0}, false}));

TEST_F(ColliderTest, PointInsideSphereAndCapsule) {
    auto& s = scene().create("Ball");
    s.transform().set_position({0, 5, 0});
    auto& sphere = s.add_component<engine::SphereCollider>();
    sphere.radius = 1.0f;
    auto& c = scene().create("Pill");
    c.transform().set_position({5, 0, 0});
    auto& capsule = c.add_component<engine::CapsuleCollider>();
    capsule.radius = 0.5f;
    // The height includes both caps: the top is at 1.5 and the cap's centre at 1.5 - 0.5 = 1.
    capsule.height = 3.0f;

    EXPECT_TRUE(world.point_inside(sphere, {0, 5.99f, 0}));
    // Inside the ball's bounding box but not the ball: the offset (0.8, 0.8) is about 1.13 long,
    // more than the radius of 1. The capsule's (0.4, 0.4) from its cap centre is 0.57 against 0.5
    // in the same way.
    EXPECT_FALSE(world.point_inside(sphere, {0.8f, 5.8f, 0}));
    EXPECT_TRUE(world.point_inside(capsule, {5, 1.45f, 0}));   // inside the top cap
    EXPECT_FALSE(world.point_inside(capsule, {5.4f, 1.4f, 0}));  // outside the cap's curve
    EXPECT_TRUE(world.point_inside(capsule, {5.49f, 0, 0}));

    capsule.set_enabled(false);
    // The very centre of the capsule, so the answer depends on the enabled state alone.
    EXPECT_FALSE(world.point_inside(capsule, {5, 0, 0}));
}

TEST_F(ColliderTest, CollidersFollowMovingTurningAndReparentedObjects) {
    auto& b = box("Bar", {0, 0, 0}, {4, 0.2f, 0.2f});
    // Runs a new query at each call. The probe is small, so a hit near x = 1.9 means the end of
    // the bar (at 2) really is there.
    auto found_at = [&](glm::vec3 p) { return contains(world.overlap_sphere(p, 0.05f), b); };
    ASSERT_TRUE(found_at({1.9f, 0, 0}));

    b.transform().set_position({0, 3, 0});
    EXPECT_FALSE(found_at({1.9f, 0, 0}));
    EXPECT_TRUE(found_at({1.9f, 3, 0}));

    b.transform().set_euler_angles({0, 90, 0});  // now along z
    EXPECT_FALSE(found_at({1.9f, 3, 0}));
    EXPECT_TRUE(found_at({0, 3, 1.9f}));

    auto& platform = scene().create("Platform");
    platform.transform().set_position({0, 3, 0});
    // Without the second argument the bar keeps its world pose. It sits at the platform's own
    // position, so its local offset becomes zero; had the local position been kept, it would have
    // jumped to y = 6.
    b.transform().set_parent(&platform.transform());
    platform.transform().set_position({5, 3, 0});  // carries the bar
    EXPECT_TRUE(found_at({5, 3, 1.9f}));
    platform.transform().set_local_scale({1, 1, 2});  // the bar lies along the parent's z
    // The half length of 2 is doubled to 4, so 3.8 is within reach only if the parent's scale is
    // applied along the bar.
    EXPECT_TRUE(found_at({5, 3, 3.8f}));
    // Asks the same again after a frame, since the update inside the frame must not put back an
    // older pose or scale.
    frames(1);
    EXPECT_TRUE(found_at({5, 3, 3.8f}));
}

TEST_F(ColliderTest, ChangedFieldsApplyByTheNextFrame) {
    auto& b = box("Grows", {0, 0, 0}, {1, 1, 1});
    EXPECT_FALSE(world.check_sphere({0, 1.5f, 0}, 0.1f));
    b.size = {1, 4, 1};
    // The box now spans y from 0.5 - 2 = -1.5 to 2.5. The probe at 2.4 needs both changes: with
    // the new size alone the top would be at 2.
    b.center = {0, 0.5f, 0};
    frames(1);
    EXPECT_TRUE(world.check_sphere({0, 2.4f, 0}, 0.05f));
    b.is_trigger = true;
    frames(1);
    EXPECT_FALSE(world.check_sphere({0, 2.4f, 0}, 0.05f));
    // Shows that the collider is still there and was merely filtered out by the query above.
    EXPECT_TRUE(world.check_sphere({0, 2.4f, 0}, 0.05f, engine::kDefaultQueryMask, engine::QueryTriggers::Collide));
}

TEST_F(ColliderTest, RaycastHitsTheNearestSolidSurface) {
    box("Near", {0, 0, 5}, {2, 2, 2});
    box("Far", {0, 0, 10}, {2, 2, 2});
    // Lies across the ray at z = 1.5 to 2.5, in front of both solid boxes, and must be passed over
    // because it is a trigger.
    box("Ghost", {0, 0, 2}, {2, 2, 1}, true);
    engine::RaycastHit hit;
    ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, 1}, 20.0f, &hit));
    EXPECT_EQ(hit.collider->game_object().name(), "Near");
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // The ray ends at z = 3, before Near's face at 4, though it does cross the trigger. The zero
    // direction below it has to give a miss as well.
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}, 3.0f));
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 0}, 3.0f));
}

TEST_F(ColliderTest, CollidersMadeBeforeTheWorldJoinIt) {
    // A second engine beside the fixture's, because that one already has its world when a test
    // begins.
    engine::Engine e;  // no physics yet
    auto& go = e.scene().create("Early");
    go.add_component<engine::BoxCollider>();
    auto& w = e.add<engine::PhysicsWorld>();
    EXPECT_TRUE(w.check_sphere({0, 0, 0}, 0.1f));
}

class RigidBodyTest : public PhysicsFixture {};

TEST_F(RigidBodyTest, KinematicUntilSwitchedThenFallsAndLands) {
    floor();
    auto& go = scene().create("Ball");
    go.transform().set_position({0, 5, 0});
    auto& ball = go.add_component<engine::SphereCollider>();
    ball.radius = 0.5f;
    auto& rb = go.add_component<engine::RigidBody>();
    engine.run_seconds(1.0f);
    // Compared exactly: a kinematic body must not drift at all, even with gravity left on.
    EXPECT_EQ(go.transform().position().y, 5.0f);
    EXPECT_EQ(rb.velocity(), glm::vec3(0.0f));

    rb.set_kinematic(false);
    engine.run_seconds(0.5f);
    // With gravity of 9.8, half a second drops the ball by about 1.2 and brings it to about 4.9
    // units/s, so both limits leave some room.
    EXPECT_LT(go.transform().position().y, 4.0f);
    EXPECT_LT(rb.velocity().y, -3.0f);
    engine.run_seconds(3.0f);
    EXPECT_NEAR(go.transform().position().y, 0.5f, 0.05f);  // resting on the floor
    EXPECT_TRUE(world.check_sphere({0, 0.5f, 0}, 0.1f));     // and the world sees it there
}

TEST_F(RigidBodyTest, NoGravityKeepsItsVelocity) {
    auto& go = scene().create("Puck");
    go.add_component<engine::SphereCollider>();
    auto& rb = go.add_component<engine::RigidBody>();
    rb.use_gravity = false;
    rb.set_kinematic(false);
    rb.set_velocity({2, 0, 0});
    engine.run_seconds(1.0f);
    // 2 units/s for one second. The much tighter limit on y is what shows that gravity had no part
    // in it.
    EXPECT_NEAR(go.transform().position().x, 2.0f, 0.1f);
    EXPECT_NEAR(go.transform().position().y, 0.0f, 1e-3f);
}
