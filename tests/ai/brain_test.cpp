// The AI brain on a long flat lane: choosing waypoints and targets, running, the random hops of
// each personality, the waypoints' orders, the platform stop rule, the bridge mode and the reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "AI_World.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/characters/Character_Controller.h"
#include "game/level/Bridge_Controller.h"
#include "game/level/Collision_Change_Parent.h"

namespace {

using ai_test::AI_World;

// Hops of a runner standing still: the brain chose a target, then was told to stand; its hop
// chain runs on, and each hop is a "jump" of the body.
std::vector<double> hop_times(AI_World& w, Type_AI type, float seconds) {
    w.waypoint_row(10.0f, 200.0f);
    AI_Controller& ai = w.brain(type);
    w.frames(3);  // first frame, target chosen
    EXPECT_TRUE(ai.m_Target_Move);
    ai.Set_Stop_Move(true);
    const double t0 = engine::Time::time();
    w.seconds(seconds);
    std::vector<double> out;
    for (const auto& j : w.events("jump", "AI"))
        if (j.t >= t0) out.push_back(j.t);
    return out;
}

TEST(AI_Brain, RunsFromWaypointToWaypointAlongTheLane) {
    AI_World w;
    w.waypoint_row(6.0f, 200.0f);
    engine::Random::seed(3);
    AI_Controller& ai = w.brain(Type_AI::Smart);
    Character_Controller& body = *ai.Get_Character_Controller();
    w.frames(1);
    // The frame a target is chosen writes no input; the next ones run in the fixed direction.
    ASSERT_TRUE(ai.m_Target_Move);
    EXPECT_EQ(ai.m_Move, glm::vec2(0.0f));
    EXPECT_TRUE(body.Get_Is_Moving());
    w.frames(1);
    EXPECT_EQ(ai.m_Move, AI_Controller::Clamp_Dir_Move(ai.m_Dir_Move));
    w.seconds(10.0f);
    const glm::vec3 p = body.transform().position();
    EXPECT_GT(p.z, 30.0f);  // about 4 units a second, a little lost at each choice
    EXPECT_LT(std::abs(p.x), AI_World::kLaneHalf);
    EXPECT_FALSE(body.Get_Is_Died());
    EXPECT_GE(w.events("ai_target", "AI").size(), 5u);
    // A Smart runner never leaves the ground by itself.
    EXPECT_TRUE(w.events("jump", "AI").empty());
}

TEST(AI_Brain, StupidHopsEveryQuarterToOneSecond) {
    AI_World w;
    engine::Random::seed(8);
    const auto hops = hop_times(w, Type_AI::Stupid, 30.0f);
    ASSERT_GE(hops.size(), 25u);
    for (std::size_t i = 1; i < hops.size(); ++i) {
        EXPECT_GE(hops[i] - hops[i - 1], 0.25 - 1.0 / 60.0) << i;
        EXPECT_LE(hops[i] - hops[i - 1], 1.0 + 2.0 / 60.0) << i;
    }
}

TEST(AI_Brain, NormalSkipsAThirdOfItsHopAttempts) {
    AI_World w;
    engine::Random::seed(9);
    const auto hops = hop_times(w, Type_AI::Normal, 600.0f);
    // An attempt every 1 to 4 s (2.5 s on average, 240 in 600 s), a third of them skipped.
    ASSERT_GT(hops.size(), 100u);
    EXPECT_NEAR(static_cast<double>(hops.size()), 240.0 * 2.0 / 3.0, 25.0);
    for (std::size_t i = 1; i < hops.size(); ++i) EXPECT_GE(hops[i] - hops[i - 1], 1.0 - 1.0 / 60.0) << i;
}

TEST(AI_Brain, SmartNeverHops) {
    AI_World w;
    EXPECT_TRUE(hop_times(w, Type_AI::Smart, 30.0f).empty());
}

TEST(AI_Brain, AJumpOrderInTheAirSteersUntilGroundedAQuarterSecondLater) {
    AI_World w;
    w.waypoint_row(10.0f, 200.0f);
    AI_Controller& ai = w.brain(Type_AI::Stupid, {0.0f, 3.0f, 0.0f});  // dropped from 3 units
    w.frames(2);
    Character_Controller& body = *ai.Get_Character_Controller();
    ASSERT_FALSE(body.Get_Is_Ground());
    ai.m_Power_Jump = 0.0f;
    ai.Set_Type_Action(Type_Action_AI::Jump, {0.3f, 0.2f}, 0.0f);
    EXPECT_TRUE(ai.m_Is_AI_Jump);
    EXPECT_FLOAT_EQ(ai.m_Power_Jump, 1.0f);            // no power counts as 1, and stays 1
    EXPECT_EQ(ai.m_Dir_Jump, glm::vec2(0.3f, 0.2f));
    EXPECT_FALSE(ai.m_Tween_Loop_Jump.is_active());    // a waypoint's jump ends the hop chain
    EXPECT_FALSE(body.Get_Is_Jump());                  // in the air: no jump is made
    // It falls, lands, and still steers along the jump direction until a quarter second has
    // gone; then it pauses and chooses again.
    int frames = 0;
    while (ai.m_Is_AI_Jump && frames < 120) {
        w.frames(1);
        ++frames;
        if (ai.m_Is_AI_Jump) {
            EXPECT_EQ(ai.m_Move, glm::vec2(0.3f, 0.2f));
        }
    }
    EXPECT_GE(frames, 15);
    EXPECT_TRUE(body.Get_Is_Ground());
    EXPECT_EQ(ai.m_Target_Move.get(), nullptr);
    EXPECT_TRUE(ai.m_Is_Thinking || ai.m_Target_Move);
    EXPECT_TRUE(w.events("jump", "AI").empty());
}

TEST(AI_Brain, WaypointOrders) {
    AI_World w;
    Point_AI& a = w.waypoint(10.0f);
    Point_AI& b = w.waypoint(20.0f);
    Point_AI& c = w.waypoint(30.0f);
    AI_Controller& ai = w.brain(Type_AI::Smart, {0.0f, 0.05f, 15.0f});
    w.frames(1);
    ASSERT_EQ(ai.m_Target_Move.get(), &b);
    // Normal: forget the waypoint and choose the next one ahead, skipping it.
    ai.Set_Type_Action(Type_Action_AI::Normal, {0.0f, 1.0f}, 2.0f);
    EXPECT_EQ(ai.m_Id_Prev, b.transform().instance_id());
    EXPECT_EQ(ai.m_Target_Move.get(), nullptr);
    EXPECT_FLOAT_EQ(ai.m_Power_Jump, 2.0f);
    w.frames(1);
    EXPECT_EQ(ai.m_Target_Move.get(), &c);
    // Stand: only the power changes, and the remembered waypoint is forgotten; it runs on.
    const glm::vec2 dir = ai.m_Dir_Move;
    ai.Set_Type_Action(Type_Action_AI::Stand, {1.0f, 1.0f}, 0.5f);
    EXPECT_EQ(ai.m_Target_Move.get(), &c);
    EXPECT_EQ(ai.m_Id_Prev, -1);
    EXPECT_FLOAT_EQ(ai.m_Power_Jump, 0.5f);
    EXPECT_EQ(ai.m_Dir_Move, dir);
    EXPECT_FALSE(ai.m_Is_AI_Jump);
    (void)a;
}

TEST(AI_Brain, TheRunnerCrossingAWaypointGetsItsOrder) {
    AI_World w;
    w.waypoint(4.0f);
    w.waypoint(12.0f, Type_Action_AI::Jump, {0.0f}, 0.2f);
    w.waypoint(30.0f);
    AI_Controller& ai = w.brain(Type_AI::Smart);
    w.seconds(4.0f);
    // The jump waypoint was entered on the ground: the body jumped there.
    const auto jumps = w.events("jump", "AI");
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_NEAR(jumps[0].fields["p"][2].get<double>(), 12.0 - 0.5 - 0.35, 0.3);
    EXPECT_FALSE(ai.Get_Is_Die());
}

TEST(AI_Brain, LandingOnAStandPlatformStopsAndANormalOneReleases) {
    AI_World w;
    w.waypoint_row(10.0f, 100.0f);
    AI_Controller& ai = w.brain(Type_AI::Smart);
    w.frames(3);
    Character_Controller& body = *ai.Get_Character_Controller();
    ASSERT_TRUE(body.Get_Is_Ground());
    auto& deck = w.scene().create("Deck").add_component<Collision_Change_Parent>();
    deck.m_New_Parent = &deck.transform();
    body.Set_New_Parent(&deck, &deck.transform());
    deck.m_Type_Action_AI = Type_Action_AI::Stand;
    ai.Change_State_Is_Ground();
    EXPECT_TRUE(ai.m_Is_Stop_Move);
    EXPECT_TRUE(body.m_Is_Stop_Move);
    // Standing, the brain writes nothing new, and the body moves no more on its own.
    const glm::vec3 at = body.transform().position();
    w.frames(30);
    EXPECT_NEAR(glm::distance(body.transform().position(), at), 0.0f, 0.05f);
    deck.m_Type_Action_AI = Type_Action_AI::Normal;
    ai.Change_State_Is_Ground();
    EXPECT_FALSE(ai.m_Is_Stop_Move);
    // A runner with no recorded trigger, or in the air, is left as it is.
    ai.Set_Stop_Move(true);
    body.Set_New_Parent(nullptr, nullptr);
    ai.Change_State_Is_Ground();
    EXPECT_TRUE(ai.m_Is_Stop_Move);
}

TEST(AI_Brain, TheBridgeZoneSwitchesTheWalkAndEmptiesTheTileList) {
    AI_World w;
    w.waypoint_row(10.0f, 100.0f);
    engine::Random::seed(4);
    AI_Controller& ai = w.brain(Type_AI::Stupid);
    w.frames(3);
    ASSERT_TRUE(ai.m_Tween_Loop_Jump.is_active());
    auto& bridge = w.scene().create("Bridge").add_component<Bridge_Controller>();
    ai.m_Id_Tile_Bridge_Moved = {1, 2};
    ai.Set_Is_In_Bridge(&bridge, true);
    EXPECT_TRUE(ai.m_Is_In_Bridge);
    EXPECT_FALSE(ai.m_Tween_Loop_Jump.is_active());  // no hop on the tiles
    EXPECT_TRUE(ai.m_Id_Tile_Bridge_Moved.empty());
    EXPECT_TRUE(ai.m_Target_Move);                    // kept while on the bridge
    ai.m_Id_Tile_Bridge_Moved = {3};
    ai.Set_Is_In_Bridge(nullptr, false);
    EXPECT_FALSE(ai.m_Is_In_Bridge);
    EXPECT_EQ(ai.m_Target_Move.get(), nullptr);       // a waypoint is chosen again
    EXPECT_TRUE(ai.m_Id_Tile_Bridge_Moved.empty());
    // A bridge that went with its world leaves the runner in bridge mode no longer.
    {
        auto& gone = w.scene().create("Gone").add_component<Bridge_Controller>();
        ai.Set_Is_In_Bridge(&gone, true);
        w.scene().destroy(&gone.game_object());
    }
    w.seconds(1.0f);  // past any pause after a hop's landing
    EXPECT_FALSE(ai.m_Is_In_Bridge);
}

TEST(AI_Brain, ARestartResetsItsFiveFieldsAndKeepsTheRest) {
    AI_World w;
    Point_AI& p = w.waypoint(10.0f);
    AI_Controller& ai = w.brain(Type_AI::Normal);
    w.frames(2);
    ai.m_Target_Move = &p;
    ai.m_Is_Jump = true;
    ai.m_Is_Thinking = true;
    ai.m_Is_Pass_Player = true;
    ai.m_Is_Stop_Move = true;
    ai.m_Is_In_Bridge = true;
    ai.m_Is_AI_Jump = true;
    ai.m_Id_Prev = 42;
    ai.m_Power_Jump = 2.5f;
    ai.m_Dir_Move = {0.5f, 1.0f};
    ai.On_Restart();
    EXPECT_EQ(ai.m_Target_Move.get(), nullptr);
    EXPECT_FALSE(ai.m_Is_Jump);
    EXPECT_FALSE(ai.m_Is_Thinking);
    EXPECT_FALSE(ai.m_Is_Pass_Player);
    EXPECT_FALSE(ai.m_Is_Stop_Move);
    EXPECT_TRUE(ai.m_Is_In_Bridge);
    EXPECT_TRUE(ai.m_Is_AI_Jump);
    EXPECT_EQ(ai.m_Id_Prev, 42);
    EXPECT_FLOAT_EQ(ai.m_Power_Jump, 2.5f);
    EXPECT_EQ(ai.m_Dir_Move, glm::vec2(0.5f, 1.0f));
}

}  // namespace
