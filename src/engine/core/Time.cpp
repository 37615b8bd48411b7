#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

#include "engine/core/RunContext.h"

namespace engine {
namespace {
// The run's piece: its clocks start at zero with the engine.
struct Clocks {
    float delta = 0.0f;
    double time = 0.0;
    float unscaled_delta = 0.0f;
    double unscaled_time = 0.0;
    float scale = 1.0f;
    int target_fps = Time::kDefaultTargetFrameRate;
    long frames = 0;
};
// The wall clock's zero: the start of the process, which every run shares.
const auto g_start = std::chrono::steady_clock::now();

Clocks* run_clocks() { return RunContext::current_part<Clocks>("the clocks (Time)"); }
}  // namespace

float Time::delta_time() {
    const Clocks* c = run_clocks();
    return c ? c->delta : 0.0f;
}
double Time::time() {
    const Clocks* c = run_clocks();
    return c ? c->time : 0.0;
}
float Time::unscaled_delta_time() {
    const Clocks* c = run_clocks();
    return c ? c->unscaled_delta : 0.0f;
}
double Time::unscaled_time() {
    const Clocks* c = run_clocks();
    return c ? c->unscaled_time : 0.0;
}
float Time::time_scale() {
    const Clocks* c = run_clocks();
    return c ? c->scale : 1.0f;
}
void Time::set_time_scale(float scale) {
    if (Clocks* c = run_clocks()) c->scale = std::max(0.0f, scale);
}
int Time::target_frame_rate() {
    const Clocks* c = run_clocks();
    return c ? c->target_fps : kDefaultTargetFrameRate;
}
void Time::set_target_frame_rate(int fps) {
    if (Clocks* c = run_clocks()) c->target_fps = fps;
}
long Time::frame_count() {
    const Clocks* c = run_clocks();
    return c ? c->frames : 0;
}

double Time::realtime_since_startup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_start).count();
}

void Time::begin_frame(float unscaled_delta) {
    Clocks* c = run_clocks();
    if (!c) return;
    c->unscaled_delta = std::clamp(unscaled_delta, 0.0f, kMaxDelta);
    c->unscaled_time += c->unscaled_delta;
    c->delta = c->unscaled_delta * c->scale;
    c->time += c->delta;
    ++c->frames;
}

}  // namespace engine
