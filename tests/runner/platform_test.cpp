// Riding a moving platform.
#include <gtest/gtest.h>

#include "Runner_World.h"
#include "game/level/Collision_Change_Parent.h"

using namespace runner_test;

namespace {
// Slides its object along +x at a fixed speed on the game clock.
class Slider : public engine::Component {
public:
    // Units per second, so one second of riding carries a runner 2 units.
    float speed = 2.0f;

protected:
    // Scaling by the frame time makes the distance depend on elapsed time and not on the number of
    // frames.
    void update() override { transform().translate({speed * engine::Time::delta_time(), 0.0f, 0.0f}); }
};

// A world with a runner already riding. The order matters: the runner settles, gets the platform
// as its parent, has two frames to take that up, and only then does the platform start to move.
// The tests can therefore measure from a settled ride.
struct Platform_World : World {
    engine::GameObject* platform = nullptr;
    Character_Controller* cc = nullptr;
    Platform_World() {
        platform = &ground("Platform", {-2.0f, -0.5f, -2.0f}, {2.0f, 0.0f, 2.0f});
        platform->get_component<engine::BoxCollider>()->set_kinematic_marker(true);
        cc = &player({0.0f, 0.0f, 0.0f});
        seconds(0.5f);
        // The first argument is the trigger that offers the ride. It is null here, so no AI action
        // comes with the platform.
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
    // With the mover off, the movement measured below can only come from the parent's transform.
    EXPECT_FALSE(w.cc->Get_Is_Active_CharacterController());
    const glm::vec3 p0 = w.cc->transform().position();
    w.seconds(1.0f);
    const glm::vec3 d = w.cc->transform().position() - p0;
    EXPECT_NEAR(d.x, 2.0f, 0.05f);
    EXPECT_NEAR(d.y, 0.0f, 0.01f);
    EXPECT_NEAR(d.z, 0.0f, 0.01f);
    // The id is that of the platform's transform, not of its game object.
    EXPECT_EQ(w.cc->Get_ID_New_Parent(), w.platform->transform().instance_id());
}

TEST(RunnerPlatform, SteeringSwitchesTheMoverOnAndMovesRelativeToThePlatform) {
    Platform_World w;
    const glm::vec3 p0 = w.cc->transform().position();
    const glm::vec3 platform0 = w.platform->transform().position();
    w.cc->On_Move_Start();
    // A quarter of full input is 1 unit per second, so after one second the runner is still well
    // within the platform's edge at z = 2.
    w.cc->On_Move({0.0f, 0.25f});
    w.seconds(1.0f);
    EXPECT_TRUE(w.cc->Get_Is_Active_CharacterController());
    EXPECT_EQ(w.cc->transform().parent(), &w.platform->transform()) << "still riding";
    // Takes the platform's own travel out of the runner's: about 2 - 2 = 0 along x and 1 - 0 = 1
    // along z.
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
    // Checked before any frame runs: the jump itself lets go of the parent, not a later update.
    EXPECT_EQ(w.cc->transform().parent(), nullptr);
    w.frames(10);
    EXPECT_EQ(w.cc->transform().parent(), nullptr) << "airborne: no parent";
    w.cc->On_Restart(false);
    EXPECT_EQ(w.cc->Get_New_Parent(), nullptr);
    // -1 is the id when there is no platform to ride.
    EXPECT_EQ(w.cc->Get_ID_New_Parent(), -1);
}

TEST(RunnerPlatform, AnAIThatLandsOnAPlatformWhoseTriggerSaysStandStopsAndAnotherActionReleasesIt) {
    struct Case {
        Type_Action_AI action;
        bool stops;
    };
    for (const Case c : {Case{Type_Action_AI::Stand, true}, Case{Type_Action_AI::Normal, false}, Case{Type_Action_AI::Jump, false}}) {
        SCOPED_TRACE(static_cast<int>(c.action));
        // A new world for each action, so the stop flag set by Stand cannot reach the cases after
        // it.
        World w;
        engine::GameObject& platform = w.ground("Platform", {-3.0f, -0.5f, -3.0f}, {3.0f, 0.0f, 3.0f});
        auto& trigger = w.scene().create("Ride").add_component<Collision_Change_Parent>();
        trigger.m_Type_Action_AI = c.action;
        auto& ai = w.ai({0.0f, 0.0f, 0.0f});
        w.seconds(0.5f);
        // The jump comes before the platform is handed over, because jumping takes a runner off
        // its parent. The trigger's action then meets a runner that is about to land.
        ai.Jump();
        ai.Set_New_Parent(&trigger, &platform.transform());
        w.seconds(1.5f);  // in the air and down again
        ASSERT_TRUE(ai.Get_Is_Ground());
        // The brain and the runner both hold a stop flag, and the two must agree.
        EXPECT_EQ(ai.Get_AI_Controller()->m_Is_Stop_Move, c.stops);
        EXPECT_EQ(ai.m_Is_Stop_Move, c.stops);
        EXPECT_EQ(ai.Get_Is_Active_CharacterController(), false) << "not steering: riding idle either way";
        ai.On_Move_Start();
        ai.Set_On_Move({0.0f, 1.0f});
        const float z0 = ai.transform().position().z;
        w.seconds(0.5f);
        // Half a second at 4 units per second is 2 units, which stays on the platform, whose edge
        // is at z = 3.
        const float expected = c.stops ? 0.0f : 2.0f;  // stopped: the input is ignored
        EXPECT_NEAR(ai.transform().position().z - z0, expected, 0.1f);
    }
}

TEST(RunnerAI, ANewGamePlayRestartsTheRunnerAndTheRestartResetsTheBrainsFlags) {
    World w;
    flat_floor(w);
    auto& ai = w.ai({1.0f, 0.0f, 4.0f});
    w.frames(5);
    AI_Controller& brain = *ai.Get_AI_Controller();
    // Every flag is set by hand first, so a false afterwards can only come from the restart.
    brain.m_Is_Jump = true;
    brain.m_Is_Thinking = true;
    brain.m_Is_Pass_Player = true;
    brain.m_Is_Stop_Move = true;
    brain.m_Is_In_Bridge = true;
    // Moved far from the spawn at z = 4, so that z = 2 below shows a real move back.
    ai.transform().set_position({9.0f, 0.0f, 20.0f});
    // The checks follow without a frame in between, so the restart has to be complete when this
    // call returns.
    brain.Set_Is_New_Game_Play();
    EXPECT_NEAR(ai.transform().position().z, 2.0f, 1e-3f) << "back at the spawn, 2 behind";
    EXPECT_FALSE(brain.m_Is_Jump);
    EXPECT_FALSE(brain.m_Is_Thinking);
    EXPECT_FALSE(brain.m_Is_Pass_Player);
    EXPECT_FALSE(brain.m_Is_Stop_Move);
    EXPECT_TRUE(brain.m_Is_In_Bridge) << "only the bridge zone changes it";
    EXPECT_FALSE(brain.Get_Is_Die());
    // Death is set on the runner and read through the brain.
    ai.Set_Is_Died(true);
    EXPECT_TRUE(brain.Get_Is_Die());
}

// Keys and the gamepad feed the Move action, not the on-screen stick: they must take the controls
// too, or a keyboard player standing on a platform could never walk off it.
TEST(RunnerPlatform, TheMoveActionWalksOffAPlatformAsTheStickDoes) {
    Platform_World w;
    engine::InputSystem& input = *engine::InputSystem::current();
    ASSERT_FALSE(w.cc->Get_Is_Active_CharacterController());
    const glm::vec3 p0 = w.cc->transform().position();
    const glm::vec3 platform0 = w.platform->transform().position();
    input.key_down(engine::Key::W);
    // Half a second of full input covers about 2 units, which is also the distance to the
    // platform's edge. A longer walk would leave the platform.
    w.seconds(0.5f);
    EXPECT_TRUE(w.cc->Get_Is_Active_CharacterController());
    const glm::vec3 relative = (w.cc->transform().position() - p0) - (w.platform->transform().position() - platform0);
    EXPECT_GT(relative.z, 1.0f) << "walked along the platform";

    input.key_up(engine::Key::W);
    w.frames(2);
    EXPECT_FALSE(w.cc->Get_Is_Active_CharacterController()) << "standing still again: carried";
}

TEST(RunnerPlatform, KeysLetGoWhileTheStickHoldsLeaveTheStickInCharge) {
    Platform_World w;
    engine::InputSystem& input = *engine::InputSystem::current();
    w.cc->On_Move_Start();
    // Pressed and released with no frame in between, while the stick is already held. If the
    // release ended all steering, the runner would count as idle and its mover would go off.
    input.key_down(engine::Key::W);
    input.key_up(engine::Key::W);
    w.cc->On_Move({0.0f, 0.5f});
    w.frames(5);
    EXPECT_TRUE(w.cc->Get_Is_Moving());
    EXPECT_TRUE(w.cc->Get_Is_Active_CharacterController());
}
