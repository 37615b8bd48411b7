// Cost of a world copy: reading the template file against building from the parsed template.
// The game parses each world once at start-up and builds a fresh copy at every world change.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/runtime/Engine.h"
#include <nlohmann/json.hpp>

#include "engine/scene/template/JsonTemplate.h"
#include "engine/scene/template/LocatedJson.h"
#include "engine/scene/template/TemplateLibrary.h"
#include "game/content/Content_Registration.h"

namespace {

// Called ahead of the timed loops, so disk access stays out of the figures, BM_ParseAndBuild
// included.
std::string world_text() {
    std::ifstream in(std::string(OR_CONTENT_DIR) + "/worlds/world_4.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Built on the first call and kept for the whole process, so the reference stays valid. The
// benchmarks that need it ask before their loop, which keeps building the library out of the
// timing.
engine::TemplateLibrary& library() {
    static const auto lib = Content_Registration::Make_Library(OR_CONTENT_DIR);
    return *lib;
}

// The JSON reading alone, without lines, registry or checks: the floor under BM_Parse.
void BM_PlainJson(benchmark::State& state) {
    const std::string text = world_text();
    // The parsed document is a temporary, so each pass pays for freeing it as well as for reading.
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
}

void BM_LocatedJson(benchmark::State& state) {
    const std::string text = world_text();
    for (auto _ : state) {
        engine::LocatedJson doc;
        benchmark::DoNotOptimize(doc.parse(text));
    }
}

void BM_Parse(benchmark::State& state) {
    engine::TemplateLibrary& lib = library();
    const std::string text = world_text();
    for (auto _ : state) benchmark::DoNotOptimize(engine::JsonTemplate::parse(text, "world_4.json", lib.registry(), &lib));
}

void BM_Build(benchmark::State& state) {
    engine::TemplateLibrary& lib = library();
    // Parsed once before the loop, so only instantiate is on the clock; the template has to stay
    // alive for every pass.
    auto t = engine::JsonTemplate::parse(world_text(), "world_4.json", lib.registry(), &lib);
    engine::Engine engine;
    for (auto _ : state) {
        engine::GameObject& root = engine.scene().instantiate(*t);
        state.PauseTiming();
        // The copy is removed and one frame run with the clock stopped, so neither counts as
        // building. All passes share one scene, and without the destroy the copies would pile up
        // in it.
        engine.scene().destroy(&root);
        engine.step(1.0f / 60.0f);
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(t->nodes().size());
}

void BM_ParseAndBuild(benchmark::State& state) {
    engine::TemplateLibrary& lib = library();
    const std::string text = world_text();
    engine::Engine engine;
    for (auto _ : state) {
        // Declared inside the loop, so the template is also freed once per pass, after
        // ResumeTiming, and that cost is part of the result.
        auto t = engine::JsonTemplate::parse(text, "world_4.json", lib.registry(), &lib);
        engine::GameObject& root = engine.scene().instantiate(*t);
        state.PauseTiming();
        engine.scene().destroy(&root);
        engine.step(1.0f / 60.0f);
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_PlainJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LocatedJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Build)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAndBuild)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
