#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Level_Test_Support.h"
#include "game/level/Obstacle_Ball.h"

using namespace level_test;

namespace {

struct Event {
    float time;
    float angle;
};

// Runs the pendulum and notes where it turns (the angle's direction changes) and where it
// passes the bottom (the angle changes sign).
struct Swing {
    std::vector<Event> turns;
    std::vector<Event> crossings;
    std::vector<Event> samples;  // every frame

    float at(float t) const {
        for (const Event& s : samples)
            if (s.time >= t - 1e-4f) return s.angle;
        return samples.back().angle;
    }
};

Swing record(Obstacle_Ball& ball, engine::Engine& e, engine::Transform& model, float seconds) {
    (void)ball;
    Swing out;
    begin(e);
    float prev = model.local_euler_angles().x;
    float prev_delta = 0.0f;
    float last_side = prev;  // last angle off the bottom
    out.samples.push_back({0.0f, prev});
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 1; i <= frames; ++i) {
        e.step(kFrame);
        const float t = static_cast<float>(i) * kFrame;
        const float a = model.local_euler_angles().x;
        const float delta = a - prev;
        if (delta != 0.0f && prev_delta != 0.0f && (delta > 0.0f) != (prev_delta > 0.0f))
            out.turns.push_back({t - kFrame, prev});
        if ((a > 0.0f && last_side < 0.0f) || (a < 0.0f && last_side > 0.0f)) out.crossings.push_back({t, a});
        if (a != 0.0f) last_side = a;
        if (delta != 0.0f) prev_delta = delta;
        prev = a;
        out.samples.push_back({t, a});
    }
    return out;
}

struct PendulumCase {
    const char* name;
    float init, start, end, speed;
    std::vector<Event> turns;      // expected turning points in order
    std::vector<float> crossings;  // expected times of passing through the bottom
};

class PendulumTimeline : public ::testing::TestWithParam<PendulumCase> {};

TEST_P(PendulumTimeline, SwingsThroughItsQuartersInOrder) {
    const PendulumCase& c = GetParam();
    engine::Engine e;
    auto& arm = make(e.scene(), "Arm");
    auto& ball = make(e.scene(), "Pendulum").add_component<Obstacle_Ball>();
    ball.m_Model_Rotate = &arm.transform();
    ball.m_Type_Direction = Type_OXYZ::X;
    ball.m_Angle_Init = c.init;
    ball.m_Angle_Start = c.start;
    ball.m_Angle_End = c.end;
    ball.m_Speed = c.speed;

    const float span = c.turns.back().time + 1.0f;
    Swing s = record(ball, e, arm.transform(), span);

    EXPECT_NEAR(s.samples.front().angle, c.init, 1e-4f);
    ASSERT_GE(s.turns.size(), c.turns.size());
    for (std::size_t i = 0; i < c.turns.size(); ++i) {
        SCOPED_TRACE(i);
        // Each quarter may start a frame late after the previous one: allow a few frames.
        EXPECT_NEAR(s.turns[i].time, c.turns[i].time, 0.15f);
        EXPECT_NEAR(s.turns[i].angle, c.turns[i].angle, 0.05f);
    }
    ASSERT_GE(s.crossings.size(), c.crossings.size());
    for (std::size_t i = 0; i < c.crossings.size(); ++i) EXPECT_NEAR(s.crossings[i].time, c.crossings[i], 0.15f);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, PendulumTimeline,
    ::testing::Values(
        // 6 s falling from 30, then 12 s out to -60 and 12 s back, twice over: no side change,
        // so the bottom is a turning point too.
        PendulumCase{"Defaults", 30, -60, -60, 5, {{18, -60}, {30, 0}, {42, -60}, {54, 0}}, {}},
        // 2 s to the bottom, then 3 s quarters: -45, back, 45, back, -45.
        PendulumCase{"BothSides", 30, -45, 45, 15, {{5, -45}, {11, 45}, {17, -45}}, {2, 8, 14}},
        // Starting on the negative side: the first swing goes to the second turning angle.
        PendulumCase{"NegativeStart", -30, -45, 45, 15, {{5, 45}, {11, -45}}, {2.0f, 8}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Pendulum, FallsEasingInAndSwingsOutEasingOut) {
    engine::Engine e;
    auto& arm = make(e.scene(), "Arm");
    auto& ball = make(e.scene(), "Pendulum").add_component<Obstacle_Ball>();
    ball.m_Model_Rotate = &arm.transform();
    Swing s = record(ball, e, arm.transform(), 13.0f);
    // Halfway through the fall an ease-in has covered a quarter of it: 30 -> 22.5.
    EXPECT_NEAR(s.at(3.0f), 22.5f, 0.3f);
    // Halfway out an ease-out has covered three quarters: 0 -> -45 of -60.
    EXPECT_NEAR(s.at(12.0f), -45.0f, 0.3f);
}

TEST(Pendulum, KeepsTheModelsOtherAnglesAndSwingsAboutItsAxis) {
    engine::Engine e;
    auto& arm = make(e.scene(), "Arm");
    arm.transform().set_local_euler_angles({7.0f, 20.0f, 3.0f});
    auto& ball = make(e.scene(), "Pendulum").add_component<Obstacle_Ball>();
    ball.m_Model_Rotate = &arm.transform();
    ball.m_Type_Direction = Type_OXYZ::Z;
    begin(e);
    e.run_seconds(4.0f);
    const glm::vec3 a = arm.transform().local_euler_angles();
    EXPECT_FLOAT_EQ(a.x, 7.0f);
    EXPECT_FLOAT_EQ(a.y, 20.0f);
    EXPECT_LT(a.z, 30.0f);
    EXPECT_GT(a.z, 0.0f);
}

TEST(Pendulum, AZeroTurningAngleTakesNoTimeEvenWithoutSpeed) {
    engine::Engine e;
    auto& arm = make(e.scene(), "Arm");
    auto& ball = make(e.scene(), "Pendulum").add_component<Obstacle_Ball>();
    ball.m_Model_Rotate = &arm.transform();
    ball.m_Angle_Init = 0.0f;
    ball.m_Angle_Start = 0.0f;
    ball.m_Angle_End = 0.0f;
    ball.m_Speed = 0.0f;
    begin(e);
    e.run_seconds(1.0f);
    // Every quarter is empty: the model rests at the bottom and never reads NaN.
    EXPECT_FLOAT_EQ(arm.transform().local_euler_angles().x, 0.0f);
}

TEST(Pendulum, StopsWhenDestroyed) {
    engine::Engine e;
    auto& arm = make(e.scene(), "Arm");
    auto& holder = make(e.scene(), "Pendulum");
    holder.add_component<Obstacle_Ball>().m_Model_Rotate = &arm.transform();
    begin(e);
    e.run_seconds(1.0f);
    e.scene().destroy(&holder);
    e.step(kFrame);
    const float kept = arm.transform().local_euler_angles().x;
    e.run_seconds(2.0f);
    EXPECT_FLOAT_EQ(arm.transform().local_euler_angles().x, kept);
}

}  // namespace
