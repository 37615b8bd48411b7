#pragma once
// The advertising scheduler in a small scene on a manual clock: the root object, the overlays
// (loading overlay, time break, no connection, video indicator), the local ad network, an HTTP
// client for the configuration page, analytics in memory and the trace captured.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/screens/Overlay_Screens.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/platform/CurlHttpClient.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Reachability.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalAdScreen.h"
#include "engine/services/MemoryAnalytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdManager.h"
#include "game/ads/Ads_Controller.h"
#include "game/foundation/RootManager.h"
#include "game/ui/Global_Canvas_Manager.h"

namespace ads_test {

inline constexpr float kFrame = 1.0f / 60.0f;

// A page that carries the given configuration object between the markers.
inline std::string Page(const std::string& json) { return "<html><p>Our settings</p>||||" + json + "||||<p>end</p></html>"; }

class Ads : public ::testing::Test {
protected:
    engine::Engine engine;
    engine::Reachability& reach = engine.add<engine::Reachability>();
    engine::PreferenceStore& store = engine.add<engine::PreferenceStore>();
    engine::ui::UiSystem& ui = engine.add<engine::ui::UiSystem>();
    engine::MemoryAnalytics& analytics = engine.add<engine::MemoryAnalytics>();
    engine::LocalAdNetwork::Settings network;  // change before Build
    engine::LocalAdNetwork* net = nullptr;
    RootManager* root = nullptr;
    AdManager* ads = nullptr;
    Global_Canvas_Manager* overlays = nullptr;
    std::vector<nlohmann::json> trace;

    void SetUp() override {
        reach.set_forced(true);
        network.latency = 0.2f;
        Capture_Trace();
    }
    // Collects the running engine's trace into `trace` (an engine made in a case has its own).
    void Capture_Trace() {
        engine::Trace::set_sink([this](const std::string& line) { trace.push_back(nlohmann::json::parse(line)); });
    }
    void TearDown() override {
        engine::Trace::close();
        engine::Time::set_time_scale(1.0f);
    }

    // The scene; the scheduler fetches config_url (none: nothing is fetched).
    void Build(const std::string& config_url = {}, bool with_http = true, bool ad_free = false) {
        net = &engine.add<engine::LocalAdNetwork>(network);
        if (with_http) engine.add<engine::CurlHttpClient>(engine::HttpLimits{2000, 3000, 1u << 20, 5});
        engine::Scene& s = engine.scene();
        engine::Scene::BuildScope scope(s);
        root = &s.create("RootManager").add_component<RootManager>();
        root->m_Is_Build_V001 = ad_free;
        engine::GameObject& canvas = engine::ui::UiBuilder::canvas(s, "Global_Canvas_Manager", 100);
        overlays = &canvas.add_component<Global_Canvas_Manager>();
        app::Overlay_Screens::Build(*overlays, false);
        ads = &s.create("AdManager").add_component<AdManager>();
        ads->Load_Settings(std::string(OR_CONTENT_DIR) + "/settings/ads.json");
        ads->m_Config_Url = config_url;
        app::Overlay_Screens::Build_Loading_Ads(*overlays, *ads);
    }

    // The scene with a configuration page read from a file, answered in the next frame.
    void Build_Configured(const std::string& json, bool ad_free = false) {
        namespace fs = std::filesystem;
        const fs::path dir = fs::temp_directory_path() / ("or_ads_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        const fs::path page = dir / (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".html");
        std::ofstream(page) << Page(json);
        engine.add<engine::CurlHttpClient>().set_lockstep(true);
        Build(engine::HttpClient::file_url(page.string()), false, ad_free);
        ASSERT_TRUE(Configured());
        ASSERT_EQ(Count("config_applied"), 1);
    }

    // An interstitial request through the facade; the answer lands in the returned slot.
    std::shared_ptr<std::optional<bool>> Request_Inter() {
        auto answer = std::make_shared<std::optional<bool>>();
        Ads_Controller::Show_Intertital_V2([answer](bool ok) { *answer = ok; });
        return answer;
    }
    // Closes the full-screen placeholder once its close button is up.
    void Close_Ad() {
        ASSERT_TRUE(Until([&] { return Visible(engine::LocalAdScreen::kCloseButton); }, 8.0f));
        ASSERT_TRUE(Click(engine::LocalAdScreen::kCloseButton));
    }

    void Step(int frames = 1) { engine.run_frames(frames, kFrame); }
    void Seconds(float s) { engine.run_seconds(s, kFrame); }
    // Steps frames until pred holds; the frame bound keeps a broken case from hanging. Network
    // answers come from another thread, so a wall-clock pause lets them land between frames.
    bool Until(const std::function<bool()>& pred, float max_seconds = 10.0f, bool wait_for_network = false) {
        for (int n = 0; n < static_cast<int>(max_seconds / kFrame); ++n) {
            if (pred()) return true;
            engine.step(kFrame);
            if (wait_for_network) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return pred();
    }
    bool Configured() { return Until([&] { return Count("config_applied") + Count("config_failed") > 0; }, 30.0f, true); }

    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (const auto& l : trace)
            if (l.value("event", "") == name) out.push_back(l);
        return out;
    }
    int Count(const std::string& name) const { return static_cast<int>(Events(name).size()); }
    bool Visible(const std::string& button) const {
        auto* b = engine::ui::UiSystem::find_button(button);
        return b && b->game_object().active_in_hierarchy();
    }
    bool Click(const std::string& button) { return engine::ui::UiSystem::click(button); }
};

}  // namespace ads_test
