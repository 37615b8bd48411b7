// Riding a moving platform.
#include <gtest/gtest.h>

#include "Runner_World.h"

using namespace runner_test;

namespace {
// Slides its object along +x at a fixed speed on the game clock.
class Slider : public engine::Component {
public:
    float speed = 2.0f;

protected:
    void update() override { transform().translate({speed * engine::Time::delta_time(), 0.0f, 0.0f}); }
};

struct Platform_World : World {
    engine::GameObject* platform = nullptr;
    Character_Controller* cc = nullptr;
    Platform_World() {
        platform = &ground("Platform", {-2.0f, -0.5f, -2.0f}, {2.0f, 0.0f, 2.0f});
        platform->get_component<engine::BoxCollider>()->set_kinematic_marker(true);
        cc = &player({0.0f, 0.0f, 0.0f});
        seconds(0.5f);
        cc->Set_New_Parent(nullptr, &platform->transform());
        frames(2);
        platform->add_component<Slider>();
    }
};
}  // namespace

TEST(RunnerPlatform, StandingStillTheRunnerIsCarriedWithItsMoverOff) {
    Platform_World w;
    ASSERT_TRUE(w.cc->Get_Is_Ground());
    EXPECT_EQ(w.cc->transform().parent(), &w.platform->transform());
    EXPECT_FALSE(w.cc->Get_Is_Active_CharacterController());
    const glm::vec3 p0 = w.cc->transform().position();
    w.seconds(1.0f);
    const glm::vec3 d = w.cc->transform().position() - p0;
    EXPECT_NEAR(d.x, 2.0f, 0.05f);
    EXPECT_NEAR(d.y, 0.0f, 0.01f);
    EXPECT_NEAR(d.z, 0.0f, 0.01f);
    EXPECT_EQ(w.cc->Get_ID_New_Parent(), w.platform->transform().instance_id());
}

TEST(RunnerPlatform, SteeringSwitchesTheMoverOnAndMovesRelativeToThePlatform) {
    Platform_World w;
    const glm::vec3 p0 = w.cc->transform().position();
    const glm::vec3 platform0 = w.platform->transform().position();
    w.cc->On_Move_Start();
    w.cc->On_Move({0.0f, 0.25f});
    w.seconds(1.0f);
    EXPECT_TRUE(w.cc->Get_Is_Active_CharacterController());
    EXPECT_EQ(w.cc->transform().parent(), &w.platform->transform()) << "still riding";
    const glm::vec3 relative = (w.cc->transform().position() - p0) - (w.platform->transform().position() - platform0);
    EXPECT_NEAR(relative.x, 0.0f, 0.05f);
    EXPECT_NEAR(relative.z, 1.0f, 0.05f);

    w.cc->On_Move_End();
    w.frames(2);
    EXPECT_FALSE(w.cc->Get_Is_Active_CharacterController()) << "standing still again: carried";
}

TEST(RunnerPlatform, AJumpLeavesThePlatformAndARestartForgetsIt) {
    Platform_World w;
    w.cc->On_Move_Start();
    w.cc->Jump();
    EXPECT_EQ(w.cc->transform().parent(), nullptr);
    w.frames(10);
    EXPECT_EQ(w.cc->transform().parent(), nullptr) << "airborne: no parent";
    w.cc->On_Restart(false);
    EXPECT_EQ(w.cc->Get_New_Parent(), nullptr);
    EXPECT_EQ(w.cc->Get_ID_New_Parent(), -1);
}
