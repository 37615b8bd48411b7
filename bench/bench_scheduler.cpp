// Cost of the scheduler per running tween per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace {

// Advances the clock, then the scheduler, in that order because the deltas passed on are read from
// the clock. Calling the scheduler directly instead of stepping the engine keeps other per-frame
// work out of the timing.
void tick(engine::Engine& e) {
    engine::Time::begin_frame(1.0f / 60.0f);
    e.scheduler().tick(engine::Time::delta_time(), engine::Time::unscaled_delta_time());
}

void report(benchmark::State& state, int n) {
    state.SetItemsProcessed(state.iterations() * n);
    // Inverting the rate gives time per tween: 100 frames of 10000 tweens in 0.5 s are 2 million
    // per second, or 500 ns each.
    state.counters["ns_per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * n,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Endless value tweens writing into plain floats: the scheduler's own cost.
void BM_ValueTweens(benchmark::State& state) {
    engine::Engine e;
    const int n = static_cast<int>(state.range(0));
    // Sized once and never resized. Each tween writes its own slot through a reference to this
    // vector, so it must outlive the last tick.
    std::vector<float> out(static_cast<std::size_t>(n));
    // Durations run from 1 to 7 seconds, so the tweens don't all turn round on the same frame.
    for (int i = 0; i < n; ++i)
        e.scheduler()
            .to(0.0f, 1.0f, 1.0f + static_cast<float>(i % 7), [&out, i](float v) { out[static_cast<std::size_t>(i)] = v; })
            .set_loops(-1, engine::LoopType::Yoyo);
    for (auto _ : state) {
        tick(e);
        benchmark::DoNotOptimize(out.data());
    }
    report(state, n);
}
BENCHMARK(BM_ValueTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Endless position tweens on scene objects: what hazards and screens cost.
void BM_TransformTweens(benchmark::State& state) {
    engine::Engine e;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto& go = e.scene().create("t");
        // Looping without end keeps all n tweens running however many iterations are timed.
        engine::tweens::move_local(go.transform(), {0.0f, 0.0f, 10.0f}, 2.0f).set_loops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) {
        tick(e);
    }
    report(state, n);
}
BENCHMARK(BM_TransformTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Delayed calls waiting: the common case of game-flow timers.
void BM_PendingDelayedCalls(benchmark::State& state) {
    engine::Engine e;
    const int n = static_cast<int>(state.range(0));
    // At 1/60 s a tick, this delay would take about 60 billion ticks to run out, so no call fires
    // and n stay waiting.
    for (int i = 0; i < n; ++i) e.scheduler().delayed_call(1e9f, [] {});
    for (auto _ : state) {
        tick(e);
    }
    report(state, n);
}
BENCHMARK(BM_PendingDelayedCalls)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
