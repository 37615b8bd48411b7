/*
 * Steps an engine frame by frame to pin down the timing of two movers: a shuttle running between
 * two markers and a lift that rests at two heights. Each test builds its objects, sets the mover's
 * fields, calls begin, and then reads the moved transform as time advances. The shuttle is sampled
 * at whole seconds, while the lift's motion is split into timed runs or checked around a
 * time-scale change and a destroy.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "Level_Test_Support.h"
#include "engine/core/Time.h"
#include "game/level/Laser_Move_Up_Down.h"
#include "game/level/Obj_Moving.h"

using namespace level_test;

namespace {

// Expected z of the model at whole seconds after the start, with the markers at z 0 and z 10.
struct ShuttleCase {
    const char* name;
    int index_start;
    float z_at_0, z_at_1, z_at_2, z_at_3, z_at_4, z_at_5;
};

class ShuttleLegs : public ::testing::TestWithParam<ShuttleCase> {};

TEST_P(ShuttleLegs, GoesOutAndBackWithoutPause) {
    const ShuttleCase& c = GetParam();
    engine::Engine e;
    auto& p1 = make(e.scene(), "Pos_1", {0.0f, 1.0f, 0.0f});
    auto& p2 = make(e.scene(), "Pos_2", {0.0f, 1.0f, 10.0f});
    // Placed far from both markers, so the check at second 0 passes only if starting the shuttle
    // puts the model on its first marker.
    auto& model = make(e.scene(), "Model", {50.0f, 50.0f, 50.0f});
    auto& shuttle = make(e.scene(), "Shuttle").add_component<Laser_Move_Up_Down>();
    shuttle.m_Index_Pos_Start = c.index_start;
    shuttle.m_Pos_1 = &p1.transform();
    shuttle.m_Pos_2 = &p2.transform();
    shuttle.m_Model_Move = &model.transform();
    // This is the duration of a leg in seconds, not a velocity: the 10 units take 2 s, so z reads
    // 0, 5, 10 at seconds 0, 1, 2.
    shuttle.m_Speed = 2.0f;

    begin(e);
    // The markers are sampled once: moving one later changes nothing.
    p2.transform().set_position({0.0f, 1.0f, 99.0f});
    const float expected[] = {c.z_at_0, c.z_at_1, c.z_at_2, c.z_at_3, c.z_at_4, c.z_at_5};
    for (int s = 0; s <= 5; ++s) {
        SCOPED_TRACE(s);
        if (s > 0) e.run_seconds(1.0f);
        // At 5 units a second one frame covers about 0.083, so the tolerance forgives roughly one
        // frame of lag.
        EXPECT_NEAR(model.transform().position().z, expected[s], 0.1f);
        EXPECT_FLOAT_EQ(model.transform().position().y, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, ShuttleLegs,
                         ::testing::Values(ShuttleCase{"FromFirstMarker", 0, 0, 5, 10, 5, 0, 5},
                                           ShuttleCase{"FromSecondMarker", 1, 10, 5, 0, 5, 10, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Shuttle, MissingMarkerLeavesTheModelAlone) {
    engine::Engine e;
    auto& model = make(e.scene(), "Model", {3.0f, 0.0f, 0.0f});
    auto& shuttle = make(e.scene(), "Shuttle").add_component<Laser_Move_Up_Down>();
    shuttle.m_Model_Move = &model.transform();
    shuttle.m_Speed = 1.0f;
    begin(e);
    e.run_seconds(1.0f);
    EXPECT_EQ(model.transform().position(), glm::vec3(3.0f, 0.0f, 0.0f));
}

TEST(Lift, RestsAtEachHeightAndMovesInAQuarterSecond) {
    engine::Engine e;
    // The raised parent shows that the lift's heights are local: world heights would be off by 10.
    auto& base = make(e.scene(), "Base", {0.0f, 10.0f, 0.0f});
    auto& lift_go = make(e.scene(), "Lift", {0.0f, 0.0f, 0.0f}, &base.transform());
    lift_go.transform().set_local_position({4.0f, 7.0f, -2.0f});
    auto& lift = lift_go.add_component<Obj_Moving>();
    lift.m_Pos_Y_Start = 0.0f;
    lift.m_Pos_Y_End = 2.0f;

    begin(e);
    EXPECT_EQ(lift_go.transform().local_position(), glm::vec3(0.0f, 0.0f, 0.0f));  // X and Z reset

    // Split 16.5 s of motion into runs: resting low, moving, resting high.
    struct Run {
        char state;  // 'L', 'M', 'H'
        float seconds;
    };
    std::vector<Run> runs;
    for (int i = 0; i < 990; ++i) {
        e.step(kFrame);
        const float y = lift_go.transform().local_position().y;
        // The end heights count as resting, so only frames strictly between 0 and 2 are moving.
        const char state = y <= 0.0f ? 'L' : (y >= 2.0f ? 'H' : 'M');
        if (runs.empty() || runs.back().state != state) runs.push_back({state, 0.0f});
        runs.back().seconds += kFrame;
    }
    // These runs total 15.75 s; the remaining 0.75 s lets the last rest finish, so its length is
    // not cut short.
    const Run expected[] = {{'M', 0.25f}, {'H', 5.0f}, {'M', 0.25f}, {'L', 5.0f}, {'M', 0.25f}, {'H', 5.0f}};
    ASSERT_GE(runs.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(runs[i].state, expected[i].state);
        // A run is counted in whole frames and the end frame belongs to the rest.
        EXPECT_NEAR(runs[i].seconds, expected[i].seconds, 2.5f * kFrame);
    }
}

TEST(Lift, PausesOnRealTimeAndMovesOnGameTime) {
    engine::Engine e;
    auto& lift_go = make(e.scene(), "Lift");
    auto& lift = lift_go.add_component<Obj_Moving>();
    lift.m_Pos_Y_End = 2.0f;
    lift.m_Time_Delay = 1.0f;
    begin(e);
    e.run_seconds(0.3f);
    engine::Time::set_time_scale(0.0f);
    // The rise ended at 0.25 s, so a 1 s pause on real time is over by about 1.25 s of the 1.5 s
    // run. On game time it would still be pending after the final 0.3 s, and the lift would stay
    // at 2.
    e.run_seconds(1.2f);  // the pause elapses, but the move back is frozen
    EXPECT_NEAR(lift_go.transform().local_position().y, 2.0f, 1e-4f);
    engine::Time::set_time_scale(1.0f);
    e.run_seconds(0.3f);
    EXPECT_NEAR(lift_go.transform().local_position().y, 0.0f, 1e-4f);
}

TEST(Lift, StopsWhenDestroyed) {
    engine::Engine e;
    auto& lift_go = make(e.scene(), "Lift");
    auto& lift = lift_go.add_component<Obj_Moving>();
    lift.m_Pos_Y_End = 2.0f;
    lift.m_Time_Delay = 0.5f;
    begin(e);
    e.run_seconds(0.1f);
    // Only the component goes, 0.1 s into the 0.25 s rise; the object stays, so its transform can
    // still be read.
    e.scene().destroy(&lift);
    // Longer than the rise and the 0.5 s pause together, so a leftover timer would have started
    // another move by now.
    e.run_seconds(2.0f);
    EXPECT_EQ(e.scheduler().active_tweens(), 0u);
    const float kept = lift_go.transform().local_position().y;
    e.run_seconds(1.0f);
    EXPECT_FLOAT_EQ(lift_go.transform().local_position().y, kept);
}

}  // namespace
