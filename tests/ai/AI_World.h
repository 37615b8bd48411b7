#pragma once
// A long flat lane with AI waypoints every 6 units, reached the way the game reaches a loaded
// world (the world manager's Map_Controller), the skin and emoji catalogues, and runners built
// as the game scene builds them. Trace events are kept in memory.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/physics/BoxCollider.h"
#include "game/ai/Map_Point_AI_Manager.h"
#include "game/ai/Point_AI.h"
#include "game/audio/SoundController.h"
#include "game/foundation/Catalogue_Loader.h"
#include "game/foundation/Data_Manager.h"
#include "game/game_flow/Game_Controller.h"
#include "game/game_flow/Map_Controller.h"
#include "game/game_flow/Map_Manager.h"
#include "level/Hazard_World.h"

namespace ai_test {

struct Trace_Line {
    std::string event;
    double t = 0.0;
    nlohmann::json fields;
};

struct AI_World : level_test::Hazard_World {
    Map_Controller* map = nullptr;
    Map_Point_AI_Manager* waypoints = nullptr;
    std::vector<Trace_Line> trace;

    static constexpr float kLaneHalf = 6.0f;
    static constexpr float kLength = 400.0f;

    AI_World() {
        engine::Trace::set_sink([this](const std::string& line) {
            auto j = nlohmann::json::parse(line);
            trace.push_back({j.value("event", std::string()), j.value("t", 0.0), j});
        });
        use_content();
        scene().create("SoundController").add_component<SoundController>();
        auto& data = scene().create("Data_Manager").add_component<Data_Manager>();
        Catalogue_Loader::Load(data, std::string(OR_CONTENT_DIR) + "/catalogues");
        ground("Lane", {-kLaneHalf, -1.0f, -10.0f}, {kLaneHalf, 0.0f, kLength});

        engine::GameObject& maps = scene().create("Map_Manager");
        auto& manager = maps.add_component<Map_Manager>();
        engine::GameObject& world = scene().create("World", &maps.transform());
        map = &world.add_component<Map_Controller>();
        engine::GameObject& row = scene().create("Waypoints", &world.transform());
        waypoints = &row.add_component<Map_Point_AI_Manager>();
        map->m_Map_Point_AI_Manager = waypoints;
        manager.m_Map_Controller = map;
    }
    ~AI_World() { engine::Trace::close(); }

    // A waypoint zone across the lane at z with target points at xs, ahead of it, and their jump
    // points 4 further on.
    Point_AI& waypoint(float z, Type_Action_AI action = Type_Action_AI::Normal, std::vector<float> xs = {-2.0f, 0.0f, 2.0f},
                       float ahead = 6.0f) {
        engine::GameObject& go = scene().create("Point_AI", &waypoints->transform());
        go.transform().set_position({0.0f, 0.0f, z});
        trigger(go, {2.0f * kLaneHalf, 3.0f, 1.0f}, {0.0f, 1.5f, 0.0f});
        auto& p = go.add_component<Point_AI>();
        p.m_Type_Action_AI = action;
        for (float x : xs) {
            engine::GameObject& t = scene().create("Target", &go.transform());
            t.transform().set_position({x, 0.0f, z + ahead});
            engine::GameObject& j = scene().create("Jump", &go.transform());
            j.transform().set_position({x, 0.0f, z + ahead + 4.0f});
            p.m_All_Pos_Target.emplace_back(&t.transform());
            p.m_All_Target_Jump.emplace_back(&j.transform());
        }
        waypoints->m_All_Point_AI_In_Maps.emplace_back(&p);
        return p;
    }
    // Ordinary waypoints every 6 units from z0 to z1.
    void waypoint_row(float z0, float z1) {
        for (float z = z0; z <= z1; z += 6.0f) waypoint(z);
    }

    // The race controller for its queries only (the player, the rivals, the emoji camera, the
    // skin offset): switched off, so that it sets no race up over this lane.
    Game_Controller& race() {
        auto& g = scene().create("Game_Controller").add_component<Game_Controller>();
        g.set_enabled(false);
        return g;
    }

    AI_Controller& brain(Type_AI type, glm::vec3 feet = {0.0f, 0.05f, 0.0f}, const std::string& name = "AI") {
        AI_Controller& b = *ai(feet, name).Get_AI_Controller();
        b.m_Type_AI = type;
        return b;
    }

    std::vector<Trace_Line> events(const std::string& name, const std::string& runner = "") const {
        std::vector<Trace_Line> out;
        for (const auto& l : trace)
            if (l.event == name && (runner.empty() || l.fields.value("runner", std::string()) == runner)) out.push_back(l);
        return out;
    }
};

}  // namespace ai_test
