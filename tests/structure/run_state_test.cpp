// Each engine is a run of its own: what a run keeps for the static calls (the clocks, the random
// source, the trace, the layer names, the focus state) is never seen by another engine, and a
// static call made with no engine is a fault of the program.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/render/AppLifecycle.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Layers.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "engine/scene/template/JsonTemplate.h"
#include "structure/Structure_Support.h"

using structure_test::Log_Capture;

// The inner engine takes over the static calls for the length of its block, and the outer one
// answers again once the block ends. The other two-engine cases here are built the same way.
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
    // Ground is entered in the registry before any engine exists, so its number there comes from
    // another table than the run's.
    registry.layers().ensure("Ground");
    auto t = engine::JsonTemplate::parse(R"({"root": {"name": "Deck", "layer": "Ground"}})", "deck.json", registry);
    // The message after << is evaluated only when the assertion fails, so front() is not called on
    // an empty problem list.
    ASSERT_TRUE(t->ok()) << t->problems().front().format();
    engine::Engine e;
    // Obstacle takes the first user layer, 8, before the template brings Ground. An object that
    // kept a number from the registry, and not the name, could end up on Obstacle.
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
    // Still the outer run's own state, set by its notification before the block.
    EXPECT_FALSE(engine::AppLifecycle::in_foreground());
    engine::AppLifecycle::notify(true);
    // One entry from before the inner run and one from after it; the inner notification would show
    // as a second false.
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST(RunState, TwoEnginesKeepTheirOwnClocks) {
    engine::Engine first;
    // A scale other than 1 lets the check inside the block tell a new clock from an inherited one.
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
    // Compared exactly, because the 90 inner frames must not have moved this clock at all.
    EXPECT_EQ(engine::Time::time(), game_time);
    EXPECT_EQ(engine::Time::time_scale(), 0.5f);
}

TEST(RunState, EachEngineDrawsFromItsOwnGeneratorStartedFromItsSeed) {
    // Draws from whichever engine is running at the moment of the call, so the same lambda serves
    // all the runs below.
    auto three_draws = [] {
        std::vector<std::uint64_t> d;
        for (int i = 0; i < 3; ++i) d.push_back(engine::Random::next());
        return d;
    };
    // For seed 9, alone holds draws one to three and alone_after draws four to six.
    std::vector<std::uint64_t> alone, alone_after;
    {
        engine::Engine solo(9);
        alone = three_draws();
        alone_after = three_draws();
    }
    engine::Engine first(9);
    EXPECT_EQ(three_draws(), alone);
    {
        engine::Engine second(9);
        EXPECT_EQ(engine::Random::current_seed(), 9u);
        EXPECT_EQ(three_draws(), alone);
        // Moves the inner generator well past the outer one. With a single generator behind both,
        // the next outer draws would no longer be numbers four to six.
        for (int i = 0; i < 100; ++i) engine::Random::range(0, 9);
    }
    EXPECT_EQ(three_draws(), alone_after);  // the inner run drew nothing from the outer one's generator
    // Made while first is still alive, it becomes the running engine, so the seed read next is its
    // own.
    engine::Engine unseeded;
    EXPECT_EQ(engine::Random::current_seed(), engine::Random::kDefaultSeed);
}

TEST(RunState, EachEngineHasATraceOfItsOwn) {
    engine::Engine first;
    std::vector<std::string> outer, inner;
    // Each sink writes to its own vector, so a line that reaches the wrong trace shows up in the
    // sizes.
    engine::Trace::set_sink([&](const std::string& line) { outer.push_back(line); });
    engine::Trace::set_every(3);
    {
        engine::Engine second;
        EXPECT_FALSE(engine::Trace::enabled());  // a new run starts with its trace off
        EXPECT_EQ(engine::Trace::every(), engine::Trace::kDefaultEvery);
        engine::Trace::set_sink([&](const std::string& line) { inner.push_back(line); });
        engine::Trace::event("inner");
    }  // goes with its trace open
    engine::Trace::event("outer");
    EXPECT_EQ(inner.size(), 1u);
    ASSERT_EQ(outer.size(), 1u) << "the inner run's line reached the outer trace, or its going closed it";
    EXPECT_NE(outer[0].find("\"event\":\"outer\""), std::string::npos);
    EXPECT_EQ(engine::Trace::every(), 3);
    // Locals are destroyed in reverse order, so the vector goes before the engine whose trace
    // writes to it. The trace is therefore closed while both still exist.
    EXPECT_TRUE(engine::Trace::close());
}

TEST(RunState, AnEngineThatGoesWithItsTraceFileOpenLeavesEveryLineInIt) {
    const std::string path = testing::TempDir() + "run_state_trace.jsonl";
    {
        engine::Engine e;
        ASSERT_TRUE(engine::Trace::open(path));
        e.run_frames(2);
        engine::Trace::event("last");
    }
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Running the two frames writes no line of its own; the event alone does, stamped with the
    // frame count of 2.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"frame\":2"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("\"event\":\"last\""), std::string::npos) << lines[0];
    std::filesystem::remove(path);
}

namespace {
// Each static call that needs a run, and whether it gave the fallback a release build answers.
struct No_Engine_Call {
    const char* state;  // as the message names it
    // Makes the calls and compares the answers itself, so the loop below can treat all rows alike.
    std::function<bool()> gives_fallback;
};
const No_Engine_Call kNo_Engine_Calls[] = {
    {"the layer names (Layers)",
     [] { return engine::Layers::ensure("Ground") == -1 && engine::Layers::name_to_layer("UI") == engine::Layers::kUI; }},
    {"the clocks (Time)",
     [] {
         // Without a run the new scale has nowhere to go, so time_scale must still answer 1.
         engine::Time::set_time_scale(3.0f);
         return engine::Time::time() == 0.0 && engine::Time::frame_count() == 0 && engine::Time::time_scale() == 1.0f;
     }},
    {"the random source (Random)",
     [] {
         // The seed is dropped too: current_seed keeps the default, and each range answers its
         // lower bound, 3 of 3 to 9 and 2 of 2 to 4.
         engine::Random::seed(5);
         return engine::Random::range(3, 9) == 3 && engine::Random::range(2.0f, 4.0f) == 2.0f &&
                engine::Random::current_seed() == engine::Random::kDefaultSeed;
     }},
    {"the trace (Trace)",
     [] {
         const std::string path = testing::TempDir() + "run_state_no_engine.jsonl";
         // A file left by an earlier run would make the exists check below fail for the wrong
         // reason.
         std::filesystem::remove(path);
         // Opening is refused and leaves no file behind, while closing a trace that was never
         // opened counts as success with no failure text.
         return !engine::Trace::open(path) && !std::filesystem::exists(path) && !engine::Trace::enabled() &&
                engine::Trace::close() && engine::Trace::failure().empty();
     }},
    {"the focus state (AppLifecycle)",
     [] { return engine::AppLifecycle::add([](bool) {}) == 0 && engine::AppLifecycle::in_foreground(); }},
};

// EXPECT_DEATH reads its text as a regular expression, where bare parentheses would form a group:
// (Time) has to become \(Time\). Only parentheses are handled, so a message with other special
// characters needs more here. The release branch does not call it, hence maybe_unused.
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
    // An engine still alive here would answer the calls below, and no row would reach its
    // fallback.
    ASSERT_EQ(engine::Engine::current_or_null(), nullptr);
    for (const auto& call : kNo_Engine_Calls) {
        SCOPED_TRACE(call.state);
        const std::string said = std::string("no engine is running; ") + call.state + " belong to one";
#ifdef NDEBUG
        Log_Capture log;
        EXPECT_TRUE(call.gives_fallback());
        // A row makes several static calls, so the message may come more than once.
        EXPECT_GE(log.count(said), 1);
#else
        // The statement runs in a child process, so the loop goes on to the next row after the
        // death.
        EXPECT_DEATH(call.gives_fallback(), escaped(said));
#endif
    }
}
