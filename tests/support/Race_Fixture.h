#pragma once
// The real game scene on the test course, headless with a manual clock, a scripted advertising
// scheduler and the game trace captured in memory.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/FoundationObjects.h"
#include "app/GameScene.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/runtime/Engine.h"
#include "game/ads/Ads_Controller.h"
#include "game/ai/AI_Controller.h"
#include "game/characters/Character_Controller.h"
#include "game/foundation/DataSaved.h"
#include "game/game_flow/Camera_Controller.h"
#include "game/game_flow/Check_Point_Manager.h"
#include "game/game_flow/Game_Controller.h"
#include "game/game_flow/Map_Controller.h"
#include "game/game_flow/Map_Manager.h"
#include "game/ui/Canvas_Gameplay.h"
#include "game/ui/Global_Canvas_Manager.h"
#include "game/ui/UI_Gameplay.h"
#include "game/ui/UI_Home.h"
#include "game/ui/UI_Pause.h"
#include "game/ui/UI_Setting.h"
#include "game/ui/UI_Skip_Level.h"
#include "support/Content_Library.h"
#include "support/Test_Course.h"

namespace race_test {

inline constexpr float kFrame = 1.0f / 60.0f;

// Answers interstitials (false, or held back until released) and rewarded videos as told.
class Fake_Ads : public Ads_Scheduler {
public:
    int inter_requests = 0;
    int reward_requests = 0;
    bool hold_inter = false;
    bool reward_result = true;
    bool internet = true;
    std::vector<std::function<void(bool)>> held;

    void Show_Intertital_V2(std::function<void(bool)> action_Close) override {
        ++inter_requests;
        if (hold_inter)
            held.push_back(std::move(action_Close));
        else
            action_Close(false);
    }
    void ShowVideoReward(std::function<void(bool)> action) override {
        ++reward_requests;
        action(reward_result);
    }
    bool Check_Internet_Avalilable() override { return internet; }
    bool Is_Avable_Video() override { return true; }
};

struct Trace_Line {
    std::string event;
    double t = 0.0;
    nlohmann::json fields;
};

class Race : public ::testing::Test {
protected:
    engine::Engine engine;
    Fake_Ads ads;
    std::vector<Trace_Line> trace;
    app::GameScene::Handles h;
    test_course::Options course;
    app::AppOptions options;  // the build switches (ad-free) go here before Build
    bool start_loading = false;
    bool play_at_once = false;

    void SetUp() override {
        engine::Random::seed(7);
        engine.set_templates(test_content::Library());
        Ads_Controller::Set_Scheduler(&ads);
        Capture_Trace();
    }
    // Collects the running engine's trace into `trace` (an engine made in a case has its own).
    void Capture_Trace() {
        engine::Trace::set_sink([this](const std::string& line) {
            auto j = nlohmann::json::parse(line);
            trace.push_back({j.value("event", std::string()), j.value("t", 0.0), j});
        });
    }
    void TearDown() override {
        engine::Trace::close();
        Ads_Controller::Set_Scheduler(nullptr);
    }

    // Builds the scene with the given number of AI runners and runs its first frame (the race set-up).
    void Build(int ai_count = 4, int worlds = 4) {
        app::GameScene::Config config;
        for (int i = 0; i < worlds; ++i) {
            test_course::Options o = course;
            o.name = "World_" + std::to_string(i + 1);
            config.worlds.push_back(test_course::make(o));
            config.max_levels.push_back(o.checkpoints);
        }
        config.ai_count = ai_count;
        // The race from its first frame; the start-up loading screen has tests of its own.
        config.start_loading = start_loading;
        config.play_at_once = play_at_once;
        app::add_foundation_objects(engine.scene(), options);
        h = app::GameScene::Build(engine, config);
        Step();
    }

    void Step(int frames = 1) { engine.run_frames(frames, kFrame); }
    void Seconds(float s) { engine.run_seconds(s, kFrame); }
    template <class Pred>
    bool Until(Pred pred, float max_seconds = 10.0f) {
        for (int n = 0; n < static_cast<int>(max_seconds / kFrame); ++n) {
            if (pred()) return true;
            engine.step(kFrame);
        }
        return pred();
    }

    Check_Point_Manager* Points() const {
        Map_Controller* map = Map_Manager::Instance ? Map_Manager::Instance->Get_Map_Controller() : nullptr;
        return map ? map->Get_Check_Point_Manager() : nullptr;
    }
    UI_Skip_Level* Dialog() const { return h.canvas->Get_UI_Skip_Level(); }
    int Level() const { return DataSaved::Get_Current_Level(DataSaved::Get_Curr_Type_Map()); }

    std::vector<Trace_Line> Events(const std::string& name) const {
        std::vector<Trace_Line> out;
        for (const auto& l : trace)
            if (l.event == name) out.push_back(l);
        return out;
    }
    // Restarts of one runner, in order.
    std::vector<Trace_Line> Restarts(const std::string& runner) const {
        std::vector<Trace_Line> out;
        for (const auto& l : Events("restart"))
            if (l.fields.value("runner", std::string()) == runner) out.push_back(l);
        return out;
    }

    // Kills the player and waits until it is back (or the skip dialog holds it).
    void Die_And_Wait() {
        h.player->Set_Is_Died(true);
        ASSERT_TRUE(Until([&] { return !h.player->Get_Is_Died() || Dialog()->Is_Open(); }, 5.0f));
    }

    // Puts the player inside checkpoint i's gate for a few frames.
    void Pass_Gate(int i) {
        // A restarting runner has its mover off for a moment: it would pass through unseen.
        ASSERT_TRUE(Until([&] { return h.player->Get_Is_Active_CharacterController(); }, 1.0f));
        const glm::vec3 p{0.0f, 0.05f, test_course::gate_z(course, i)};
        h.player->transform().set_position(p);
        Step(3);
        h.player->transform().set_position(p + glm::vec3(0.0f, 0.0f, 1.5f));
        Step(2);
    }
};

}  // namespace race_test
