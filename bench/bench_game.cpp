// The whole game headless, built as `obstacle-rush --headless --autoplay --skip-loading` builds
// it, per world with 1 + 4, 1 + 7, 1 + 31 and 1 + 99 runners: the race started by the autoplay
// bot, the AI runners racing beside it. Each case steps kFrames frames after the start.
//
// Reported per case: the time of a frame, the real-time factor (`rt_factor`: 60 fps frames
// computed per second of wall time, over 60) and, at the end, the cost of each runner count
// against 1 + 7 on the same world (the scaling ratio).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/core/TempDir.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "game/foundation/DataSaved.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 1200;     // 20 s of the race
constexpr int kStartFrames = 60;  // set-up, the bot's Play, the first steps
constexpr int kRunnerCounts[] = {4, 7, 31, 99};

// A started game on world `world` (1-4): its saved world is set before the game opens the store.
void BM_Game(benchmark::State& state) {
    const int world = static_cast<int>(state.range(0));
    const int runners = static_cast<int>(state.range(1));
    engine::Log::set_enabled(false);
    engine::TempDir dir("bench-game");
    {
        engine::Engine e;
        e.add<engine::PreferenceStore>(dir.path());
        DataSaved::Set_Curr_Type_Map(static_cast<Type_Map>(world - 1));
    }
    app::AppOptions options;
    options.headless = true;
    options.autoplay = true;
    options.skip_loading = true;
    options.no_log = true;
    options.runners = runners;
    options.seed = 1;
    options.seed_given = true;
    options.data_dir = dir.path().string();
    app::GameApp game(options);
    engine::Engine engine(options.seed);
    if (!game.build(engine)) {
        state.SkipWithError("no sound world to play");
        return;
    }
    for (int i = 0; i < kStartFrames; ++i) engine.step(kFrame);
    for (auto _ : state) engine.step(kFrame);
    state.counters["rt_factor"] = benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
    state.SetLabel("world " + std::to_string(world) + ", 1 + " + std::to_string(runners) + " runners");
}

void Cases(benchmark::internal::Benchmark* b) {
    for (int world = 1; world <= 4; ++world)
        for (int n : kRunnerCounts) b->Args({world, n});
}
BENCHMARK(BM_Game)->Apply(Cases)->Iterations(kFrames)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The console's table, then each runner count's frame time over the 1 + 7 one of its world.
class ScalingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
            const std::string& args = r.run_name.args;  // "world/runners"
            const auto slash = args.find('/');
            if (slash == std::string::npos) continue;
            times_[std::stoi(args.substr(0, slash))][std::stoi(args.substr(slash + 1))] = r.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nscaling (frame time over the 1 + 7 case of the same world)\n");
        for (const auto& [world, by_count] : times_) {
            const auto base = by_count.find(7);
            if (base == by_count.end() || base->second <= 0.0) continue;
            std::printf("world %d:", world);
            for (const auto& [count, t] : by_count) std::printf("  1 + %d: %.2f", count, t / base->second);
            std::printf("\n");
        }
    }

private:
    std::map<int, std::map<int, double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ScalingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
