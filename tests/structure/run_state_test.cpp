// Each engine is a run of its own: what a run keeps for the static calls (the layer names...) is
// never seen by another engine, and a static call made with no engine is a fault of the program.
#include <gtest/gtest.h>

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

TEST(RunState, AStaticCallWithNoEngineStopsADebugBuildAndAnswersItsFallbackInRelease) {
    ASSERT_EQ(engine::Engine::current_or_null(), nullptr);
#ifdef NDEBUG
    Log_Capture log;
    EXPECT_EQ(engine::Layers::name_to_layer("UI"), engine::Layers::kUI);  // the built-in names
    EXPECT_EQ(engine::Layers::ensure("Ground"), -1);                     // and nothing named
    EXPECT_EQ(log.count("no engine is running; the layer names (Layers) belong to one"), 2);
#else
    EXPECT_DEATH(engine::Layers::ensure("Ground"), "the layer names \\(Layers\\) belong to one");
#endif
}
