// The hazard templates as the worlds use them: loaded from content/, built, run.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Hazard_World.h"
#include "engine/core/Log.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "engine/scene/template/TemplateLibrary.h"
#include "game/content/Content_Registration.h"
#include "game/foundation/Catalogue_Loader.h"
#include "game/foundation/Data_Manager.h"
#include "game/level/Ball_Controller.h"
#include "game/level/Ball_Rolling.h"
#include "game/level/Bridge_AI_Collision.h"
#include "game/level/Bridge_Controller.h"
#include "game/level/Collision_AI_Jump.h"
#include "game/level/Collision_Change_Parent.h"
#include "game/level/Laser_Move_Up_Down.h"
#include "game/level/Laser_Rotate.h"
#include "game/level/Obj_Moving.h"
#include "game/level/Obstacle_Ball.h"
#include "game/level/Obstacle_Controller.h"
#include "game/level/Tile_Bridge.h"

using namespace level_test;

namespace {

struct Built : Hazard_World {
    engine::TemplateLibrary& library = use_content();
    std::vector<std::string> errors;
    engine::GameObject* slot = nullptr;
    engine::GameObject* hazard = nullptr;

    explicit Built(const std::string& kind, glm::vec3 at = glm::vec3(0.0f)) {
        engine::Log::set_sink([this](std::string_view line) {
            if (line.find("error") != std::string_view::npos || line.find(": ") != std::string_view::npos)
                errors.emplace_back(line);
        });
        // The catalogue the game has (bridge tile materials): a missing manager would be reported.
        auto& data = scene().create("Data_Manager").add_component<Data_Manager>();
        Catalogue_Loader::Load(data, std::string(OR_CONTENT_DIR) + "/catalogues");
        auto t = library.get("hazards/" + kind);
        if (!t) return;
        slot = &scene().create("Slot");
        slot->transform().set_position(at);
        hazard = &scene().instantiate(*t, &slot->transform());
    }
    ~Built() {
        engine::Log::set_sink({});
    }
    template <class T>
    std::vector<T*> all() const { return hazard->get_components_in_children<T>(true); }
};

TEST(HazardTemplates, EveryOneBuildsAndRunsWithoutComplaint) {
    for (const char* kind : {"laser_arm", "turning_platform", "shuttle", "lift", "pendulum", "ball_spawner", "ball", "bridge",
                             "laser_arm_fast", "pendulum_fast", "ball_spawner_fast"}) {
        SCOPED_TRACE(kind);
        Built b(kind);
        ASSERT_NE(b.hazard, nullptr);
        b.seconds(3.0f);
        EXPECT_TRUE(b.errors.empty()) << b.errors.front();
    }
}

TEST(HazardTemplates, MoversAndTurnersHaveTheirLinks) {
    {
        Built b("laser_arm");
        ASSERT_EQ(b.all<Laser_Rotate>().size(), 1u);
        EXPECT_TRUE(b.all<Laser_Rotate>()[0]->m_Model_Move);
        EXPECT_EQ(b.all<Obstacle_Controller>().size(), 2u);
    }
    {
        Built b("turning_platform");
        auto* turner = b.all<Laser_Rotate>().at(0);
        EXPECT_TRUE(turner->m_Model_Move);
        EXPECT_TRUE(turner->m_Collision_Change_Parent);
        EXPECT_EQ(b.all<Collision_AI_Jump>().at(0)->m_Laser_Rotate.get(), turner);
        auto* ride = b.all<Collision_Change_Parent>().at(0);
        EXPECT_EQ(ride->m_New_Parent.get(), &ride->transform());
        EXPECT_EQ(ride->m_Type_Action_AI, Type_Action_AI::Stand);
    }
    {
        Built b("shuttle");
        auto* shuttle = b.all<Laser_Move_Up_Down>().at(0);
        EXPECT_TRUE(shuttle->m_Pos_1 && shuttle->m_Pos_2 && shuttle->m_Model_Move && shuttle->m_Collision_Change_Parent);
        EXPECT_EQ(&shuttle->m_Collision_Change_Parent->transform(), shuttle->m_Model_Move.get());
    }
    {
        Built b("pendulum");
        for (auto* p : b.all<Obstacle_Ball>()) EXPECT_TRUE(p->m_Model_Rotate);
    }
    {
        Built b("ball_spawner");
        for (auto* s : b.all<Ball_Rolling>()) EXPECT_TRUE(s->m_Pref_Ball && s->m_Pos_End);
    }
}

TEST(HazardTemplates, TheBridgeListsItsTilesRowByRowWithNeighbours) {
    Built b("bridge", {0.0f, 0.0f, 30.0f});
    auto* bridge = b.all<Bridge_Controller>().at(0);
    ASSERT_EQ(bridge->m_Map_Bridge.size(), 35u);
    ASSERT_EQ(bridge->m_Tile_Bridge_Row_0.size(), 5u);
    ASSERT_TRUE(bridge->m_Row_0);
    EXPECT_EQ(b.all<Bridge_AI_Collision>().at(0)->bridge_controller.get(), bridge);
    for (int i = 0; i < 35; ++i) {
        SCOPED_TRACE(i);
        Tile_Bridge* t = bridge->m_Map_Bridge[static_cast<std::size_t>(i)].get();
        ASSERT_NE(t, nullptr);
        auto at = [&](int k) { return bridge->m_Map_Bridge[static_cast<std::size_t>(k)].get(); };
        EXPECT_EQ(t->m_Tile_Connect_Left.get(), i % 5 ? at(i - 1) : nullptr);
        EXPECT_EQ(t->m_Tile_Connect_Right.get(), i % 5 < 4 ? at(i + 1) : nullptr);
        EXPECT_EQ(t->m_Tile_Connect_Top.get(), i + 5 < 35 ? at(i + 5) : nullptr);
        if (i < 5) {
            EXPECT_EQ(bridge->m_Tile_Bridge_Row_0[static_cast<std::size_t>(i)].get(), t);
            EXPECT_GT(t->transform().position().z, bridge->m_Row_0->position().z);
        }
        // Left is towards -X, the next row further along +Z; the first row starts past Row_0.
        if (Tile_Bridge* left = t->m_Tile_Connect_Left.get()) {
            EXPECT_LT(left->transform().position().x, t->transform().position().x);
        }
        if (Tile_Bridge* top = t->m_Tile_Connect_Top.get()) {
            EXPECT_GT(top->transform().position().z, t->transform().position().z);
        }
        EXPECT_TRUE(t->m_Renderer && t->m_Rigidbody && t->m_Marker_Select && t->m_Marker_Lock);
        EXPECT_TRUE(t->m_Rigidbody->is_kinematic());
        EXPECT_EQ(t->game_object().layer(), engine::Layers::name_to_layer("Ground"));
    }
}

// Walks the runner straight along +Z at its run speed, feeding the move input each frame.
void walk(Hazard_World& w, Character_Controller& runner, float seconds) {
    runner.On_Move_Start();
    const int frames = static_cast<int>(seconds * 60.0f);
    for (int i = 0; i < frames && !runner.Get_Is_Died(); ++i) {
        runner.On_Move({0.0f, 1.0f});
        w.frames(1);
    }
    runner.On_Move_End();
}

TEST(HazardTemplates, WalkingTheBuiltBridgeLightsSafeTilesAndDropsTheRunnerAtAWrongOne) {
    Built b("bridge");
    // A floor before and after the pit the bridge spans.
    b.ground("Before", {-6.0f, -1.0f, -16.0f}, {6.0f, 0.0f, -8.75f});
    b.ground("After", {-6.0f, -1.0f, 8.75f}, {6.0f, 0.0f, 16.0f});
    auto& runner = b.player({-2.5f, 0.05f, -10.0f});
    b.frames(2);
    // Column 1 is safe in rows 0 and 1 only: walking straight up it the runner drops at row 2.
    walk(b, runner, 6.0f);
    auto* bridge = b.all<Bridge_Controller>().at(0);
    EXPECT_EQ(bridge->m_Map_Bridge[1]->Get_Status_Button(), Status_Button::Select);
    EXPECT_EQ(bridge->m_Map_Bridge[6]->Get_Status_Button(), Status_Button::Select);
    EXPECT_LT(runner.transform().position().y, -1.0f);
}

TEST(HazardTemplates, TheLaserArmKillsARunnerStandingInItsSweep) {
    Built b("laser_arm");
    b.ground("Floor", {-5.0f, -1.0f, -8.0f}, {5.0f, 0.0f, 8.0f});
    auto& runner = b.player({0.0f, 0.05f, -3.0f});
    b.seconds(8.0f);
    EXPECT_TRUE(runner.Get_Is_Died());
}

TEST(HazardTemplates, RolledBallsCrossTheLaneAndVanish) {
    Built b("ball_spawner");
    b.seconds(0.5f);
    auto balls = b.all<Ball_Controller>();
    ASSERT_EQ(balls.size(), 2u);
    const float x0 = balls[0]->transform().position().x;
    b.seconds(1.0f);
    EXPECT_NEAR(std::fabs(balls[0]->transform().position().x - x0), 5.0f, 0.2f);
    b.seconds(4.0f);
    // 13 units at 5 a second: each ball is gone within 2.6 s of its release.
    for (auto* ball : b.all<Ball_Controller>()) EXPECT_LT(std::fabs(ball->transform().position().x), 6.6f);
    EXPECT_LE(b.all<Ball_Controller>().size(), 4u);
}

}  // namespace

namespace {

TEST(HazardTemplates, TheLiftCarriesARunnerUpToItsLedge) {
    Built b("lift");
    b.ground("Floor", {-5.0f, -1.0f, -10.0f}, {5.0f, 0.0f, 10.0f});
    auto& runner = b.player({0.0f, 0.6f, -1.6f});  // drops onto the pad through its riding trigger
    // The pad snaps up at once, rests 2.5 s at the ledge, comes down, rests 2.5 s below.
    b.seconds(3.3f);
    ASSERT_TRUE(runner.Get_Is_Ground());
    EXPECT_NEAR(runner.transform().position().y, 0.0f, 0.1f);
    EXPECT_EQ(runner.Get_New_Parent(), &b.hazard->transform().find("Lift/Lift_Pad")->game_object().transform());
    // Up again at 5.5 s in a quarter second, the runner with it.
    b.seconds(2.6f);
    EXPECT_NEAR(runner.transform().position().y, 2.4f, 0.15f);
    walk(b, runner, 1.5f);
    EXPECT_GT(runner.transform().position().z, 0.5f);  // on the ledge, which starts at z = 0
    EXPECT_NEAR(runner.transform().position().y, 2.4f, 0.15f);
    EXPECT_EQ(runner.Get_New_Parent(), nullptr);
}

TEST(HazardTemplates, TheShuttleCarriesARunnerAcrossItsPit) {
    Built b("shuttle");
    // The pit is 12 long; the 10-long deck slides 2 each way from its middle.
    b.ground("Before", {-5.0f, -1.0f, -16.0f}, {5.0f, 0.0f, -6.0f});
    b.ground("After", {-5.0f, -1.0f, 6.0f}, {5.0f, 0.0f, 16.0f});
    auto& runner = b.player({0.0f, 0.6f, 1.0f});  // on board at the start end, near the deck's front
    b.frames_until([&] { return runner.Get_Is_Ground(); }, 60);
    ASSERT_TRUE(runner.Get_Is_Ground());
    engine::Transform& platform = *b.hazard->transform().find("Platform");
    EXPECT_EQ(runner.Get_New_Parent(), &platform);
    // Riding out; near the far edge the runner walks on and steps off as the deck docks.
    b.frames_until([&] { return platform.position().z > 1.5f; }, 240);
    EXPECT_NEAR(runner.transform().position().z - platform.position().z, 3.0f, 1.0f);
    walk(b, runner, 1.2f);
    EXPECT_GT(runner.transform().position().z, 6.5f);
    EXPECT_FALSE(runner.Get_Is_Died());
    EXPECT_NEAR(runner.transform().position().y, 0.0f, 0.1f);
}

}  // namespace
