/*
 * Runs Laser_Rotate in a bare engine and reads the turned transforms back after set stretches of
 * time. Each test links and configures the component first, then calls begin, and only then
 * advances the clock, so the settings are in place when turning starts. The expected angles follow
 * from 50 degrees per m_Speed seconds, added when m_Is_Clock is true and subtracted otherwise.
 * Beyond the angle itself, the tests cover the untouched axes, the co-turned list, a turner with
 * no model and the end of the motion on destruction.
 */
#include <gtest/gtest.h>

#include "Level_Test_Support.h"
#include "game/level/Laser_Rotate.h"

using namespace level_test;

namespace {

struct TurnCase {
    const char* name;
    bool clockwise;
    // Expected Y angle in degrees after that many seconds in total; at_0 is read straight after
    // begin.
    float at_0, at_1, at_2, at_4;
};

class TurnAngles : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnAngles, GrowsFiftyDegreesPerSpeedWithoutJumps) {
    const TurnCase& c = GetParam();
    engine::Engine e;
    auto& arm = make(e.scene(), "Arm");
    auto& turner = make(e.scene(), "Turner").add_component<Laser_Rotate>();
    turner.m_Model_Move = &arm.transform();
    turner.m_Start_Angle = 90.0f;
    turner.m_Is_Clock = c.clockwise;
    // Larger means slower: 50 degrees take 2 seconds, or 25 a second. From 90 the clockwise case
    // reaches 115, 140 and, after 4 seconds, 190.
    turner.m_Speed = 2.0f;
    turner.m_Type_Direction = Type_OXYZ::Y;

    begin(e);
    EXPECT_NEAR(arm.transform().local_euler_angles().y, c.at_0, 0.01f);
    e.run_seconds(1.0f);
    EXPECT_NEAR(arm.transform().local_euler_angles().y, c.at_1, 0.05f);
    e.run_seconds(1.0f);
    EXPECT_NEAR(arm.transform().local_euler_angles().y, c.at_2, 0.05f);
    e.run_seconds(2.0f);
    // Past the second loop: the incremental turn keeps going instead of restarting at 90.
    EXPECT_NEAR(arm.transform().local_euler_angles().y, c.at_4, 0.05f);
}

// Angles are compared unwrapped, so counter-clockwise ends at 90 - 100 = -10, not 350.
INSTANTIATE_TEST_SUITE_P(Directions, TurnAngles,
                         ::testing::Values(TurnCase{"Clockwise", true, 90, 115, 140, 190},
                                           TurnCase{"CounterClockwise", false, 90, 65, 40, -10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Turning, KeepsTheModelsOtherAxesAndGivesThemToTheCoTurnedObjects) {
    engine::Engine e;
    auto& arm = make(e.scene(), "Arm");
    arm.transform().set_local_euler_angles({10.0f, 0.0f, 5.0f});
    auto& twin = make(e.scene(), "Twin");
    twin.transform().set_local_euler_angles({-20.0f, 33.0f, 70.0f});
    auto& gone = make(e.scene(), "Gone");
    auto& turner = make(e.scene(), "Turner").add_component<Laser_Rotate>();
    turner.m_Model_Move = &arm.transform();
    turner.m_Type_Direction = Type_OXYZ::X;
    turner.m_Is_Clock = true;
    // The entry to be destroyed comes first, so a loop that stopped at it would leave the twin
    // unturned.
    turner.m_List_Rotate = {&gone.transform(), &twin.transform()};

    begin(e);
    e.scene().destroy(&gone);  // a destroyed entry is skipped, the rest still turn
    // The waits add up: the checks fall at 0.3, 1.3 and 3.8 seconds.
    for (float t : {0.3f, 1.0f, 2.5f}) {
        e.run_seconds(t);
        const glm::vec3 a = arm.transform().local_euler_angles();
        EXPECT_FLOAT_EQ(a.y, 0.0f);
        EXPECT_FLOAT_EQ(a.z, 5.0f);
        const glm::vec3 b = twin.transform().local_euler_angles();
        EXPECT_FLOAT_EQ(b.x, a.x);
        EXPECT_FLOAT_EQ(b.y, 0.0f);  // the model's base, not the twin's own 33 and 70
        EXPECT_FLOAT_EQ(b.z, 5.0f);
    }
    EXPECT_NEAR(arm.transform().local_euler_angles().x, 50.0f * 3.8f, 0.1f);
}

// With no model to supply the other axes they become zero, replacing the twin's own 1 and 2.
// Direction is left at its default, which counts down: half a second gives -25.
TEST(Turning, WithoutAModelStillTurnsTheListFromZeroBase) {
    engine::Engine e;
    auto& twin = make(e.scene(), "Twin");
    twin.transform().set_local_euler_angles({1.0f, 2.0f, 3.0f});
    auto& turner = make(e.scene(), "Turner").add_component<Laser_Rotate>();
    turner.m_Type_Direction = Type_OXYZ::Z;
    turner.m_List_Rotate = {&twin.transform()};

    begin(e);
    e.run_seconds(0.5f);
    const glm::vec3 b = twin.transform().local_euler_angles();
    EXPECT_NEAR(b.z, -25.0f, 0.05f);
    EXPECT_FLOAT_EQ(b.x, 0.0f);
    EXPECT_FLOAT_EQ(b.y, 0.0f);
}

TEST(Turning, StopsWhenTheTurnerIsDestroyed) {
    engine::Engine e;
    auto& arm = make(e.scene(), "Arm");
    auto& holder = make(e.scene(), "Turner");
    auto& turner = holder.add_component<Laser_Rotate>();
    turner.m_Model_Move = &arm.transform();
    turner.m_Is_Clock = true;

    begin(e);
    e.run_seconds(0.5f);
    e.scene().destroy(&holder);
    // One step runs after the destroy before the angle is sampled, so the comparison starts from a
    // settled value.
    e.step(kFrame);
    const float kept = arm.transform().local_euler_angles().x;
    e.run_seconds(1.0f);
    EXPECT_FLOAT_EQ(arm.transform().local_euler_angles().x, kept);
    // A still angle alone would not show that the tween has gone from the scheduler.
    EXPECT_EQ(e.scheduler().active_tweens(), 0u);
}

}  // namespace
