// Runners really meeting the hazards: real physics, the real runner body, frames stepped.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Hazard_World.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/template/TemplateLibrary.h"
#include "game/content/Content_Registration.h"
#include "game/foundation/Catalogue_Loader.h"
#include "game/foundation/Data_Manager.h"
#include "game/foundation/Type_Effect.h"
#include "game/game_flow/Detect_Died.h"
#include "game/game_flow/Game_Controller.h"
#include "game/level/Collision_AI_Jump.h"
#include "game/level/Collision_Change_Parent.h"
#include "game/level/Laser_Move_Up_Down.h"
#include "game/level/Laser_Rotate.h"
#include "game/level/Obstacle_Controller.h"
#include "game/level/Tile_Bridge.h"

using namespace level_test;

namespace {

// A platform holder (unscaled, so riders keep their size) with its riding trigger and a solid
// deck of size x size whose top is at the holder's origin.
struct Platform {
    engine::GameObject* holder;
    Collision_Change_Parent* ride;
};

Platform platform(Hazard_World& w, const std::string& name, glm::vec3 at, float size,
                  Type_Action_AI action = Type_Action_AI::Stand) {
    engine::Scene::BuildScope scope(w.scene());
    engine::GameObject& holder = w.scene().create(name);
    holder.transform().set_position(at);
    auto& ride = holder.add_component<Collision_Change_Parent>();
    ride.m_New_Parent = &holder.transform();
    ride.m_Type_Action_AI = action;
    w.trigger(holder, {size, 2.5f, size}, {0.0f, 1.0f, 0.0f});
    engine::GameObject& deck = w.scene().create("Deck", &holder.transform());
    deck.set_layer(engine::Layers::ensure("Ground"));
    deck.transform().set_local_position({0.0f, -0.25f, 0.0f});
    deck.add_component<engine::BoxCollider>().size = {size, 0.5f, size};
    return {&holder, &ride};
}

struct Deaths {
    std::vector<nlohmann::json> events;
    Deaths() {
        engine::Trace::set_sink([this](const std::string& line) {
            auto j = nlohmann::json::parse(line);
            if (j.value("event", std::string()) == "death") events.push_back(j);
        });
    }
    ~Deaths() { engine::Trace::close(); }
};

TEST(Meeting, ARunnerStandingOnATurningPlatformTurnsWithIt) {
    Hazard_World w;
    Platform p = platform(w, "Turntable", {0.0f, 0.0f, 0.0f}, 8.0f);
    auto& turner = w.scene().create("Turner").add_component<Laser_Rotate>();
    turner.m_Model_Move = &p.holder->transform();
    turner.m_Type_Direction = Type_OXYZ::Y;
    turner.m_Is_Clock = true;
    turner.m_Speed = 1.0f;
    auto& runner = w.player({2.5f, 0.05f, 0.0f});

    w.frames(10);
    ASSERT_TRUE(runner.Get_Is_Ground());
    ASSERT_EQ(runner.Get_New_Parent(), &p.holder->transform());
    const glm::vec3 local = p.holder->transform().inverse_transform_point(runner.transform().position());
    const float angle0 = std::atan2(runner.transform().position().z, runner.transform().position().x);
    w.seconds(1.0f);
    // Carried round with the deck: same place on the deck, about 50 degrees further round.
    const glm::vec3 now = p.holder->transform().inverse_transform_point(runner.transform().position());
    EXPECT_NEAR(glm::distance(now, local), 0.0f, 0.05f);
    const float angle1 = std::atan2(runner.transform().position().z, runner.transform().position().x);
    float turned = std::fabs(angle1 - angle0) * 180.0f / 3.14159265f;
    if (turned > 180.0f) turned = 360.0f - turned;
    EXPECT_NEAR(turned, 50.0f, 3.0f);
    EXPECT_NEAR(glm::length(glm::vec2(runner.transform().position().x, runner.transform().position().z)), 2.5f, 0.05f);
}

// A shuttle with a Stand trigger, an AI and the player on board, and the race controller that
// lists the AI runners.
struct Shuttle_Ride : Hazard_World {
    Game_Controller& game = scene().create("Game_Controller").add_component<Game_Controller>();
    Platform deck = platform(*this, "Shuttle_Deck", {0.0f, 0.0f, 0.0f}, 6.0f);
    engine::GameObject& p1 = scene().create("Pos_1");
    engine::GameObject& p2 = scene().create("Pos_2");
    Laser_Move_Up_Down& shuttle = scene().create("Shuttle").add_component<Laser_Move_Up_Down>();
    Character_Controller* rider = nullptr;
    Character_Controller* player_runner = nullptr;

    explicit Shuttle_Ride(bool rider_on_board = true) {
        p2.transform().set_position({0.0f, 0.0f, 12.0f});
        shuttle.m_Pos_1 = &p1.transform();
        shuttle.m_Pos_2 = &p2.transform();
        shuttle.m_Model_Move = &deck.holder->transform();
        shuttle.m_Speed = 2.0f;
        shuttle.m_Collision_Change_Parent = deck.ride;
        frames(1);  // the race sets itself up before the runners join it
        player_runner = &player({1.5f, 0.05f, 0.0f});
        if (rider_on_board) board({-1.5f, 0.6f, 0.0f});
    }
    // An AI dropping onto the deck through the riding trigger, as off a jump.
    void board(glm::vec3 at) {
        rider = &ai(at);
        game.m_All_AIs = {rider->Get_AI_Controller()};
    }
};

TEST(Meeting, AnAIStandsOnTheShuttleUntilItsFarEnd) {
    Shuttle_Ride w;
    w.frames_until([&] { return w.rider->Get_Is_Ground(); }, 60);
    ASSERT_EQ(w.rider->Get_New_Parent(), &w.deck.holder->transform());
    EXPECT_TRUE(w.rider->Get_AI_Controller()->m_Is_Stop_Move);
    EXPECT_TRUE(w.rider->m_Is_Stop_Move);
    const float offset = w.rider->transform().position().z - w.deck.holder->transform().position().z;
    // Still standing just before the far end, carried along where it landed.
    w.frames_until([&] { return w.deck.holder->transform().position().z > 11.5f; });
    EXPECT_TRUE(w.rider->Get_AI_Controller()->m_Is_Stop_Move);
    EXPECT_NEAR(w.rider->transform().position().z - w.deck.holder->transform().position().z, offset, 0.05f);
    // Released on arrival; the player on board is not touched.
    w.frames_until([&] { return !w.rider->Get_AI_Controller()->m_Is_Stop_Move; }, 60);
    EXPECT_FALSE(w.rider->Get_AI_Controller()->m_Is_Stop_Move);
    EXPECT_NEAR(w.deck.holder->transform().position().z, 12.0f, 0.3f);
    EXPECT_FALSE(w.player_runner->m_Is_Stop_Move);
    EXPECT_EQ(w.player_runner->Get_New_Parent(), &w.deck.holder->transform());
}

TEST(Meeting, AnAIBoardingAtTheFarEndAfterTheReleaseWaitsForTheNextArrival) {
    Shuttle_Ride w(false);
    // Just after the first arrival at the far end (2 s), an AI drops onto the deck there.
    w.frames_until([&] { return engine::Time::time() > 2.05; });
    w.board(w.deck.holder->transform().position() + glm::vec3(-1.5f, 0.6f, 0.0f));
    w.frames_until([&] { return w.rider->Get_Is_Ground(); }, 60);
    ASSERT_TRUE(w.rider->Get_AI_Controller()->m_Is_Stop_Move);
    // Standing through the return leg and the next outward leg...
    w.frames_until([&] { return engine::Time::time() > 5.8; });
    EXPECT_TRUE(w.rider->Get_AI_Controller()->m_Is_Stop_Move);
    EXPECT_EQ(w.rider->Get_New_Parent(), &w.deck.holder->transform());
    // ...released when the shuttle reaches the far end again, at 6 s.
    w.frames_until([&] { return !w.rider->Get_AI_Controller()->m_Is_Stop_Move; }, 60);
    EXPECT_FALSE(w.rider->Get_AI_Controller()->m_Is_Stop_Move);
    EXPECT_NEAR(engine::Time::time(), 6.0, 0.1);
}

TEST(Meeting, SkipStandLetsAIsRideWithoutStopping) {
    Shuttle_Ride w;
    w.deck.ride->m_Is_Skip_Stand = true;
    w.frames_until([&] { return w.rider->Get_Is_Ground(); }, 60);
    w.frames(5);
    EXPECT_EQ(w.rider->Get_New_Parent(), &w.deck.holder->transform());
    EXPECT_FALSE(w.rider->Get_AI_Controller()->m_Is_Stop_Move);
}

TEST(Meeting, ATurningPlatformReleasesItsRidersInTheJumpZone) {
    Hazard_World w;
    auto& game = w.scene().create("Game_Controller").add_component<Game_Controller>();
    Platform p = platform(w, "Turntable", {0.0f, 0.0f, 0.0f}, 6.0f);
    // The platform's tagged arm sweeps round; the zone lies a quarter turn ahead of it.
    auto& arm = w.scene().create("Jump_Tag", &p.holder->transform());
    arm.set_tag("Collision_Jump");
    arm.transform().set_local_position({5.0f, 0.5f, 0.0f});
    w.trigger(arm, glm::vec3(0.5f)).set_kinematic_marker(true);
    auto& turner = w.scene().create("Turner").add_component<Laser_Rotate>();
    turner.m_Model_Move = &p.holder->transform();
    turner.m_Type_Direction = Type_OXYZ::Y;
    turner.m_Is_Clock = true;
    turner.m_Collision_Change_Parent = p.ride;
    auto& zone_go = w.scene().create("AI_Jump_Zone");
    zone_go.transform().set_position({0.0f, 0.5f, -5.0f});
    w.trigger(zone_go, glm::vec3(1.0f));
    zone_go.add_component<Collision_AI_Jump>().m_Laser_Rotate = &turner;
    w.frames(1);
    auto& rider = w.ai({1.0f, 0.6f, 0.0f});
    game.m_All_AIs = {rider.Get_AI_Controller()};

    const int landing = w.frames_until([&] { return rider.Get_Is_Ground(); }, 60);
    ASSERT_TRUE(rider.Get_AI_Controller()->m_Is_Stop_Move);
    // Turning 50 degrees a second, the arm reaches the zone after about 1.8 s.
    const int frames = w.frames_until([&] { return !rider.Get_AI_Controller()->m_Is_Stop_Move; }, 240);
    EXPECT_FALSE(rider.Get_AI_Controller()->m_Is_Stop_Move);
    EXPECT_NEAR(static_cast<float>(landing + frames) / 60.0f, 1.8f, 0.3f);
}

TEST(Meeting, ALaserArmKillsOnTouchOnceWithItsEffect) {
    Hazard_World w;
    Deaths deaths;  // in the world's engine, which has the trace
    w.ground("Floor", {-10.0f, -1.0f, -10.0f}, {10.0f, 0.0f, 10.0f});
    // Two arms sweeping the same circle, half a turn apart.
    for (float start : {90.0f, 270.0f}) {
        engine::Scene::BuildScope scope(w.scene());
        auto& pivot = w.scene().create("Laser_Pivot");
        auto& beam = w.scene().create("Beam", &pivot.transform());
        beam.transform().set_local_position({3.0f, 0.8f, 0.0f});
        w.trigger(beam, {5.0f, 0.3f, 0.3f}).set_kinematic_marker(true);
        auto& lethal = beam.add_component<Obstacle_Controller>();
        lethal.m_Type_Obstacle = Type_Obstacle::Laser;
        lethal.m_Type_Effect = Type_Effect::Car_Collision;
        auto& turner = pivot.add_component<Laser_Rotate>();
        turner.m_Model_Move = &pivot.transform();
        turner.m_Type_Direction = Type_OXYZ::Y;
        turner.m_Is_Clock = true;
        turner.m_Start_Angle = start;
    }
    auto& runner = w.player({3.0f, 0.05f, 0.0f});
    w.seconds(4.0f);  // both arms pass the runner more than once
    EXPECT_TRUE(runner.Get_Is_Died());
    ASSERT_EQ(deaths.events.size(), 1u);
    EXPECT_EQ(deaths.events[0].value("effect", -1), static_cast<int>(Type_Effect::Car_Collision));
}

TEST(Meeting, ADroppedTileStopsCountingAsGroundAndTheRunnerFallsToItsDeath) {
    Hazard_World w;
    Deaths deaths;  // in the world's engine, which has the trace
    engine::GameObject* tile_go;
    Tile_Bridge* tile;
    {
        engine::Scene::BuildScope scope(w.scene());
        tile_go = &w.ground("Tile", {-1.4f, -0.3f, -1.4f}, {1.4f, 0.0f, 1.4f});
        w.trigger(*tile_go, {2.6f, 1.0f, 2.6f}, {0.0f, 0.6f, 0.0f});
        auto& body = tile_go->add_component<engine::RigidBody>();
        tile = &tile_go->add_component<Tile_Bridge>();
        tile->m_Rigidbody = &body;
        tile->Set_Data(false);
        auto& pit = w.scene().create("Death_Zone");
        pit.transform().set_position({0.0f, -8.0f, 0.0f});
        w.trigger(pit, {40.0f, 2.0f, 40.0f});
        pit.add_component<Detect_Died>();
    }
    auto& runner = w.player({0.0f, 0.05f, 0.0f});
    w.frames(5);
    EXPECT_EQ(tile->Get_Status_Button(), Status_Button::Lock);
    EXPECT_EQ(tile_go->layer(), engine::Layers::name_to_layer("Obstacle"));
    w.frames(2);
    EXPECT_FALSE(runner.Get_Is_Ground());
    w.frames_until([&] { return runner.Get_Is_Died(); }, 240);
    EXPECT_TRUE(runner.Get_Is_Died());
    ASSERT_EQ(deaths.events.size(), 1u);
    EXPECT_LT(deaths.events[0]["p"][1].get<float>(), -5.0f);
}

}  // namespace

namespace {

TEST(Meeting, AReleaseWithoutAColliderDoesNothing) {
    Shuttle_Ride w;
    w.frames_until([&] { return w.rider->Get_Is_Ground(); }, 60);
    ASSERT_TRUE(w.rider->Get_AI_Controller()->m_Is_Stop_Move);
    // A riding trigger on an object without any collider: nothing to release in.
    auto& bare = w.scene().create("Bare").add_component<Collision_Change_Parent>();
    bare.Start_AI_Move_Out();
    EXPECT_TRUE(w.rider->Get_AI_Controller()->m_Is_Stop_Move);
    // Nor does a turner without a riding trigger.
    auto& turner = w.scene().create("Turner").add_component<Laser_Rotate>();
    turner.AI_Start_Jump();
    EXPECT_TRUE(w.rider->Get_AI_Controller()->m_Is_Stop_Move);
}

TEST(Meeting, CollidersThatAreNotRunnersTouchNothing) {
    Hazard_World w;
    Deaths deaths;  // in the world's engine, which has the trace
    auto& hazard_go = w.scene().create("Hazard");
    w.trigger(hazard_go, glm::vec3(2.0f));
    auto& lethal = hazard_go.add_component<Obstacle_Controller>();
    auto& ride = hazard_go.add_component<Collision_Change_Parent>();
    ride.m_New_Parent = &hazard_go.transform();
    auto& tile = hazard_go.add_component<Tile_Bridge>();
    auto& crate = w.scene().create("Crate");
    auto& box = crate.add_component<engine::BoxCollider>();
    w.frames(1);
    for (const char* tag : {"Untagged", "Player"}) {  // tagged, but with no runner behind it
        crate.set_tag(tag);
        lethal.on_trigger_enter(box);
        ride.on_trigger_enter(box);
        tile.on_trigger_enter(box);
    }
    EXPECT_TRUE(deaths.events.empty());
    EXPECT_FALSE(ride.m_New_Parent_Next);
    EXPECT_FALSE(tile.Get_Is_Lock_Collision());
}

}  // namespace

namespace {

struct EffectCase {
    const char* name;
    Type_Effect effect;
    const char* shown;  // root of the effect template
};

class LethalEffect : public ::testing::TestWithParam<EffectCase> {};

TEST_P(LethalEffect, ShowsTheChosenEffectJustAboveTheRunner) {
    const EffectCase& c = GetParam();
    Hazard_World w;
    w.use_content();
    w.scene().create("Game_Controller").add_component<Game_Controller>();
    auto& data = w.scene().create("Data_Manager").add_component<Data_Manager>();
    Catalogue_Loader::Load(data, std::string(OR_CONTENT_DIR) + "/catalogues");
    w.ground("Floor", {-5.0f, -1.0f, -5.0f}, {5.0f, 0.0f, 5.0f});
    w.frames(1);
    auto& beam = w.scene().create("Beam");
    beam.transform().set_position({0.0f, 0.8f, 2.0f});
    w.trigger(beam, {4.0f, 0.3f, 0.3f}).set_kinematic_marker(true);
    beam.add_component<Obstacle_Controller>().m_Type_Effect = c.effect;
    auto& runner = w.player({0.0f, 0.05f, 2.0f});
    w.frames(3);
    ASSERT_TRUE(runner.Get_Is_Died());
    engine::GameObject* shown = w.scene().find(c.shown);
    ASSERT_NE(shown, nullptr);
    EXPECT_NEAR(glm::distance(shown->transform().position(), runner.transform().position() + glm::vec3(0.0f, 1.0f, 0.0f)),
                0.0f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Effects, LethalEffect,
                         ::testing::Values(EffectCase{"PlayerDie", Type_Effect::PLayer_Die, "Effect_Player_Die"},
                                           EffectCase{"CarCollision", Type_Effect::Car_Collision, "Effect_Car_Collision"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Walks the runner along dir at its run speed for the given time.
void walk_for(Hazard_World& w, Character_Controller& runner, glm::vec2 dir, float seconds) {
    runner.On_Move_Start();
    for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !runner.Get_Is_Died(); ++i) {
        runner.On_Move(dir);
        w.frames(1);
    }
    runner.On_Move_End();
}

TEST(Meeting, ARunnerWalkingFromOnePlatformOntoTheNextRidesTheNext) {
    Hazard_World w;
    Platform a = platform(w, "Platform_A", {0.0f, 0.0f, 0.0f}, 4.0f);
    Platform b = platform(w, "Platform_B", {0.0f, 0.0f, 4.0f}, 4.0f);
    auto& runner = w.player({0.0f, 0.6f, 0.0f});
    w.frames_until([&] { return runner.Get_Is_Ground(); }, 60);
    ASSERT_EQ(runner.Get_New_Parent(), &a.holder->transform());
    walk_for(w, runner, {0.0f, 1.0f}, 0.9f);
    w.frames(2);
    EXPECT_GT(runner.transform().position().z, 2.8f);
    EXPECT_EQ(runner.Get_New_Parent(), &b.holder->transform());
    EXPECT_EQ(runner.transform().parent(), &b.holder->transform());
    // Riding B now: B moving carries the runner, A moving does not.
    a.holder->transform().set_position({0.0f, 0.0f, -1.0f});
    b.holder->transform().set_position({2.0f, 0.0f, 4.0f});
    const float x = runner.transform().position().x;
    EXPECT_NEAR(x, 2.0f, 0.05f);
}

// A runner standing still has no mover in the world, so a riding trigger that slides over it
// and away again sends no exit: the runner must not stay tied to that platform.
TEST(Meeting, APlatformThatDocksBesideAStillRunnerDoesNotTakeItAlong) {
    Hazard_World w;
    w.ground("Floor", {-5.0f, -1.0f, -5.0f}, {5.0f, 0.0f, 5.0f});
    auto& runner = w.player({0.0f, 0.05f, 0.0f});
    w.frames_until([&] { return runner.Get_Is_Ground(); }, 60);
    w.frames(5);
    // A deck level with the floor docks with its edge just touching the runner, which stays on
    // the floor; its riding trigger takes the runner up all the same.
    Platform p = platform(w, "Platform", {0.0f, 0.0f, -8.0f}, 4.0f);
    for (int i = 0; i < 30; ++i) {
        p.holder->transform().set_position({0.0f, 0.0f, -8.0f + 0.2f * static_cast<float>(i)});
        w.frames(1);
    }
    w.frames(10);
    ASSERT_EQ(runner.Get_New_Parent(), &p.holder->transform());
    const glm::vec3 at = runner.transform().position();
    ASSERT_LT(at.z - 0.3f, p.holder->transform().position().z + 2.0f + 0.5f);
    // The deck leaves again: a runner that never stood on it stays where it stood.
    for (int i = 0; i < 60; ++i) {
        p.holder->transform().set_position({0.0f, 0.0f, p.holder->transform().position().z - 0.2f});
        w.frames(1);
    }
    EXPECT_EQ(runner.Get_New_Parent(), nullptr);
    EXPECT_EQ(runner.transform().parent(), nullptr);
    EXPECT_NEAR(runner.transform().position().z, at.z, 0.3f);
}

TEST(Meeting, StandingStillOnAPlatformAndWalkingOffLeavesItBehind) {
    Hazard_World w;
    w.ground("Floor", {-5.0f, -1.0f, 3.0f}, {5.0f, 0.0f, 12.0f});
    Platform p = platform(w, "Platform", {0.0f, 0.0f, 0.0f}, 6.0f);
    auto& runner = w.player({0.0f, 0.6f, 0.0f});
    w.frames_until([&] { return runner.Get_Is_Ground(); }, 60);
    w.frames(10);
    // Standing still, the body lets the platform carry it and switches its mover off...
    ASSERT_EQ(runner.Get_New_Parent(), &p.holder->transform());
    ASSERT_FALSE(runner.Get_Is_Active_CharacterController());
    // ...and on again when it walks, which enters the riding trigger once more.
    walk_for(w, runner, {0.0f, 1.0f}, 1.5f);
    ASSERT_GT(runner.transform().position().z, 4.0f);  // on the floor beyond the platform
    w.frames(5);
    EXPECT_EQ(runner.Get_New_Parent(), nullptr);
    EXPECT_EQ(runner.transform().parent(), nullptr);
    // The platform moving away does not drag the runner along.
    const glm::vec3 at = runner.transform().position();
    p.holder->transform().set_position({0.0f, 0.0f, -20.0f});
    w.frames(5);
    EXPECT_NEAR(glm::distance(runner.transform().position(), at), 0.0f, 0.05f);
}

}  // namespace
