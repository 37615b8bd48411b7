// The broadphase looks for simulated bodies' contact pairs only when the dynamics world asks, at
// each fixed step, not at every move of a collider. What that could break: a body missing a
// collider that was moved into its way between two fixed steps, or one that moves under it
// frame by frame.
#include <gtest/gtest.h>

#include "physics/Physics_Fixture.h"

using namespace engine;

namespace {

class ContactPairs : public PhysicsFixture {
protected:
    GameObject& ball(glm::vec3 at, glm::vec3 velocity = glm::vec3(0.0f)) {
        GameObject& go = scene().create("Ball");
        go.transform().set_position(at);
        go.add_component<SphereCollider>().radius = 0.5f;
        auto& rb = go.add_component<RigidBody>();
        rb.set_kinematic(false);
        rb.set_velocity(velocity);
        return go;
    }
    void seconds(float s) { engine.run_seconds(s); }
};

TEST_F(ContactPairs, ABoxPutUnderAFallingBallCatchesIt) {
    GameObject& b = ball({0, 8, 0});
    auto& shelf = box("Shelf", {0, -50, 0}, {3, 1, 3});
    seconds(0.3f);
    ASSERT_LT(b.transform().position().y, 7.8f);  // falling
    shelf.transform().set_position({0, 2, 0});    // top at 2.5, under the ball
    seconds(2.0f);
    EXPECT_NEAR(b.transform().position().y, 3.0f, 0.05f);
}

TEST_F(ContactPairs, ALiftCarriesABallUpFrameByFrame) {
    auto& lift = box("Lift", {0, 0, 0}, {4, 1, 4});
    lift.set_kinematic_marker(true);
    GameObject& b = ball({0, 1.0f, 0});
    seconds(1.0f);
    ASSERT_NEAR(b.transform().position().y, 1.0f, 0.05f);  // resting on the lift's top at 0.5
    for (int f = 1; f <= 120; ++f) {                        // up 3 units over two seconds
        lift.transform().set_position({0, 3.0f * static_cast<float>(f) / 120.0f, 0});
        frames(1);
    }
    seconds(1.0f);
    EXPECT_NEAR(b.transform().position().y, 4.0f, 0.1f);
}

TEST_F(ContactPairs, AWallPutInARollingBallsWayStopsIt) {
    floor();
    GameObject& b = ball({0, 0.5f, 0}, {0, 0, 6});
    auto& wall = box("Wall", {0, -50, 0}, {4, 2, 0.5f});
    frames(5);
    wall.transform().set_position({0, 1, 4});  // its near face at z = 3.75
    seconds(2.0f);
    EXPECT_LT(b.transform().position().z, 3.3f);
    EXPECT_GT(b.transform().position().z, 0.5f);
}

}  // namespace
