// Each engine is a run of its own: what a run keeps for the static calls (the clocks, the layer names, the focus state...) is
// never seen by another engine, and a static call made with no engine is a fault of the program.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/AppLifecycle.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Layers.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "engine/scene/template/JsonTemplate.h"
#include "structure/Structure_Support.h"

using structure_test::Log_Capture;

TEST(RunState, TwoEnginesKeepTheirOwnLayerNames) {
    engine::Engine first;
    engine::Layers::define(20, "Lava");
    const int ground = engine::Layers::ensure("Ground");
    {
        engine::Engine second;
        EXPECT_EQ(engine::Layers::name_to_layer("Lava"), -1);
        EXPECT_EQ(engine::Layers::name_to_layer("Ground"), -1);
        EXPECT_EQ(engine::Layers::ensure("Sky"), 8);  // the first user layer is free in a new run
        EXPECT_EQ(engine::Layers::name_to_layer("UI"), engine::Layers::kUI);
    }
    EXPECT_EQ(engine::Layers::name_to_layer("Lava"), 20);
    EXPECT_EQ(engine::Layers::name_to_layer("Ground"), ground);
    EXPECT_EQ(engine::Layers::name_to_layer("Sky"), -1);
}

TEST(RunState, ATemplatePutsItsObjectsOnTheRunsLayerOfTheSameName) {
    engine::ComponentRegistry registry;
    registry.layers().ensure("Ground");
    auto t = engine::JsonTemplate::parse(R"({"root": {"name": "Deck", "layer": "Ground"}})", "deck.json", registry);
    ASSERT_TRUE(t->ok()) << t->problems().front().format();
    engine::Engine e;
    const int obstacle = engine::Layers::ensure("Obstacle");  // this run numbers its names otherwise
    const engine::GameObject& deck = e.scene().instantiate(*t);
    EXPECT_EQ(deck.layer(), engine::Layers::name_to_layer("Ground"));
    EXPECT_NE(deck.layer(), obstacle);
}

TEST(RunState, TwoEnginesKeepTheirOwnFocusAndListeners) {
    engine::Engine first;
    std::vector<bool> heard;
    engine::AppLifecycle::add([&](bool foreground) { heard.push_back(foreground); });
    engine::AppLifecycle::notify(false);
    {
        engine::Engine second;
        EXPECT_TRUE(engine::AppLifecycle::in_foreground());
        engine::AppLifecycle::notify(false);  // news to this run only
        EXPECT_FALSE(engine::AppLifecycle::in_foreground());
    }
    EXPECT_FALSE(engine::AppLifecycle::in_foreground());
    engine::AppLifecycle::notify(true);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST(RunState, TwoEnginesKeepTheirOwnClocks) {
    engine::Engine first;
    engine::Time::set_time_scale(0.5f);
    first.run_frames(30);
    const double game_time = engine::Time::time();
    {
        engine::Engine second;
        EXPECT_EQ(engine::Time::frame_count(), 0);
        EXPECT_EQ(engine::Time::time(), 0.0);
        EXPECT_EQ(engine::Time::time_scale(), 1.0f);
        second.run_frames(90);
        EXPECT_EQ(engine::Time::frame_count(), 90);
    }
    EXPECT_EQ(engine::Time::frame_count(), 30);
    EXPECT_EQ(engine::Time::time(), game_time);
    EXPECT_EQ(engine::Time::time_scale(), 0.5f);
}

namespace {
// Each static call that needs a run, and whether it gave the fallback a release build answers.
struct No_Engine_Call {
    const char* state;  // as the message names it
    std::function<bool()> gives_fallback;
};
const No_Engine_Call kNo_Engine_Calls[] = {
    {"the layer names (Layers)",
     [] { return engine::Layers::ensure("Ground") == -1 && engine::Layers::name_to_layer("UI") == engine::Layers::kUI; }},
    {"the clocks (Time)",
     [] {
         engine::Time::set_time_scale(3.0f);
         return engine::Time::time() == 0.0 && engine::Time::frame_count() == 0 && engine::Time::time_scale() == 1.0f;
     }},
    {"the focus state (AppLifecycle)",
     [] { return engine::AppLifecycle::add([](bool) {}) == 0 && engine::AppLifecycle::in_foreground(); }},
};

[[maybe_unused]] std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '(' || c == ')') out += '\\';
        out += c;
    }
    return out;
}
}  // namespace

TEST(RunState, AStaticCallWithNoEngineStopsADebugBuildAndAnswersItsFallbackInRelease) {
    ASSERT_EQ(engine::Engine::current_or_null(), nullptr);
    for (const auto& call : kNo_Engine_Calls) {
        SCOPED_TRACE(call.state);
        const std::string said = std::string("no engine is running; ") + call.state + " belong to one";
#ifdef NDEBUG
        Log_Capture log;
        EXPECT_TRUE(call.gives_fallback());
        EXPECT_GE(log.count(said), 1);
#else
        EXPECT_DEATH(call.gives_fallback(), escaped(said));
#endif
    }
}
