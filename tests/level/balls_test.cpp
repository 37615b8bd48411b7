/*
 * Runs a ball spawner against an end marker and checks when balls appear, how far they have rolled
 * and when they vanish. Course wires the spawner before the first frame, and begin() runs the
 * frame that releases the first ball, so later times count from that release. Released balls are
 * children of the spawner's object, and the tests count and order them through that child list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Level_Test_Support.h"
#include "engine/scene/Template.h"
#include "game/level/Ball_Controller.h"
#include "game/level/Ball_Rolling.h"

using namespace level_test;

namespace {

// Builds the ball in code, so no content files are needed. Without the controller the ball still
// spawns but has nothing to move it.
std::shared_ptr<engine::Template> ball_template(bool with_controller = true) {
    return std::make_shared<engine::BuilderTemplate>(
        [with_controller](engine::Scene& s, engine::Transform* parent) -> engine::GameObject& {
            engine::GameObject& go = s.create("Ball", parent);
            if (with_controller) go.add_component<Ball_Controller>();
            return go;
        },
        "ball");
}

// Member order matters: the engine comes first because the objects after it are created in its
// scene.
struct Course {
    engine::Engine e;
    engine::GameObject& end = make(e.scene(), "End", {0.0f, 0.0f, 20.0f});
    engine::GameObject& spawner_go = make(e.scene(), "Spawner");
    Ball_Rolling& spawner = spawner_go.add_component<Ball_Rolling>();

    Course(float delay, bool with_controller = true) {
        spawner.m_Pref_Ball = ball_template(with_controller);
        spawner.m_Pos_End = &end.transform();
        spawner.m_Time_Delay = delay;
        // At 5 units a second the 20 units to the marker take 4 seconds, the figure the timings
        // below rest on.
        spawner.m_Speed_Ball = 5.0f;
    }
    // Oldest first: front() is the first ball released, back() the latest.
    std::vector<engine::Transform*> balls() const { return spawner_go.transform().children(); }
};

TEST(RollingBalls, EachCrossesTwentyUnitsInFourSecondsAndVanishesThere) {
    // A delay of 10 keeps a second ball out of the 4.1 seconds this test runs.
    Course c(10.0f);
    begin(c.e);
    ASSERT_EQ(c.balls().size(), 1u);
    engine::Transform* ball = c.balls().front();
    EXPECT_FLOAT_EQ(ball->position().z, 0.0f);
    c.e.run_seconds(2.0f);
    EXPECT_NEAR(ball->position().z, 10.0f, 0.1f);
    c.e.run_seconds(1.9f);
    ASSERT_EQ(c.balls().size(), 1u);
    // 3.9 s at 5 units a second is 19.5, just short of the end; the next 0.2 s carries it past.
    EXPECT_NEAR(ball->position().z, 19.5f, 0.1f);
    c.e.run_seconds(0.2f);
    EXPECT_TRUE(c.balls().empty());
}

TEST(RollingBalls, AboutFourAreUnderWayAtAOneSecondInterval) {
    Course c(1.0f);
    begin(c.e);
    c.e.run_seconds(4.5f);
    // A 4 second trip with a release each second keeps four balls rolling, and a fifth shows while
    // a release and a removal overlap. Ten samples a quarter second apart cover several such
    // moments.
    for (int i = 0; i < 10; ++i) {
        c.e.run_seconds(0.25f);
        EXPECT_GE(c.balls().size(), 4u);
        EXPECT_LE(c.balls().size(), 5u);
    }
    // Released one second apart, the balls are five units apart along the path.
    std::vector<float> z;
    for (auto* b : c.balls()) z.push_back(b->position().z);
    for (std::size_t i = 1; i < z.size(); ++i) EXPECT_NEAR(z[i - 1] - z[i], 5.0f, 0.2f);
}

TEST(RollingBalls, AMovedEndMarkerChangesOnlyLaterBalls) {
    Course c(1.0f);
    begin(c.e);
    engine::Transform* first = c.balls().front();
    // Moved after the first ball set off, so that ball keeps its path along z. The second,
    // released about 0.1 s before the check, heads along x.
    c.end.transform().set_position({8.0f, 0.0f, 0.0f});
    c.e.run_seconds(1.1f);
    ASSERT_EQ(c.balls().size(), 2u);
    engine::Transform* second = c.balls().back();
    EXPECT_FLOAT_EQ(first->position().x, 0.0f);
    EXPECT_GT(first->position().z, 5.0f);
    EXPECT_GT(second->position().x, 0.0f);
    EXPECT_FLOAT_EQ(second->position().z, 0.0f);
}

TEST(RollingBalls, ABallWithoutControllerStaysWhereItAppeared) {
    Course c(1.0f, false);
    begin(c.e);
    c.e.run_seconds(2.5f);
    // Releases at 0, 1 and 2 seconds make three.
    ASSERT_EQ(c.balls().size(), 3u);
    for (auto* b : c.balls()) EXPECT_EQ(b->position(), glm::vec3(0.0f));
}

TEST(RollingBalls, ReleasesOnRealTimeWhileTheGameClockIsStopped) {
    Course c(1.0f);
    begin(c.e);
    engine::Time::set_time_scale(0.0f);
    c.e.run_seconds(2.5f);
    // The time scale is global. It is restored before the ASSERT, which could leave the test early
    // and hand a stopped clock to the tests after it.
    engine::Time::set_time_scale(1.0f);
    ASSERT_EQ(c.balls().size(), 3u);
    // Their travel is game time: nothing has rolled.
    for (auto* b : c.balls()) EXPECT_FLOAT_EQ(b->position().z, 0.0f);
}

TEST(RollingBalls, ASpawnerWithoutEndMarkerReleasesNothing) {
    Course c(1.0f);
    c.spawner.m_Pos_End = nullptr;
    begin(c.e);
    c.e.run_seconds(2.0f);
    EXPECT_TRUE(c.balls().empty());
}

TEST(RollingBalls, NoReleaseAfterTheSpawnerIsDestroyed) {
    Course c(1.0f);
    begin(c.e);
    // Destroys the component only. Its object, the ball's parent, stays.
    c.e.scene().destroy(&c.spawner);
    c.e.run_seconds(2.5f);
    // The released ball goes on and vanishes at its end; no new one follows.
    ASSERT_EQ(c.balls().size(), 1u);
    c.e.run_seconds(2.0f);
    EXPECT_TRUE(c.balls().empty());
}

}  // namespace
