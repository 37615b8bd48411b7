#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

#include "engine/core/ClockHold.h"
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
    // Shared with the holds taken, which outlive the run harmlessly through a weak reference.
    std::shared_ptr<detail::ClockHolds> holds = std::make_shared<detail::ClockHolds>();

    float running_scale() const { return holds->taken.empty() ? scale : 0.0f; }
};
// The wall clock's zero: the start of the process, which every run shares.
const auto g_start = std::chrono::steady_clock::now();

Clocks* run_clocks() { return RunContext::current_part<Clocks>("the clocks (Time)"); }

// A clock of the run, or the fallback with no engine.
template <class T>
T read(T Clocks::*clock, T fallback) {
    const Clocks* c = run_clocks();
    return c ? c->*clock : fallback;
}
}  // namespace

float Time::delta_time() { return read(&Clocks::delta, 0.0f); }
double Time::time() { return read(&Clocks::time, 0.0); }
float Time::unscaled_delta_time() { return read(&Clocks::unscaled_delta, 0.0f); }
double Time::unscaled_time() { return read(&Clocks::unscaled_time, 0.0); }
float Time::time_scale() {
    const Clocks* c = run_clocks();
    return c ? c->running_scale() : 1.0f;
}
bool Time::is_held() {
    const Clocks* c = run_clocks();
    return c && !c->holds->taken.empty();
}
std::vector<std::string> Time::holders() {
    std::vector<std::string> names;
    if (const Clocks* c = run_clocks())
        for (const ClockHold* h : c->holds->taken) names.push_back(h->name());
    return names;
}
std::shared_ptr<detail::ClockHolds> Time::holds() {
    Clocks* c = run_clocks();
    return c ? c->holds : nullptr;
}
int Time::target_frame_rate() { return read(&Clocks::target_fps, kDefaultTargetFrameRate); }
long Time::frame_count() { return read(&Clocks::frames, 0L); }

void Time::set_time_scale(float scale) {
    if (Clocks* c = run_clocks()) c->scale = std::max(0.0f, scale);
}
void Time::set_target_frame_rate(int fps) {
    if (Clocks* c = run_clocks()) c->target_fps = fps;
}

double Time::realtime_since_startup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_start).count();
}

void Time::begin_frame(float unscaled_delta) {
    Clocks* c = run_clocks();
    if (!c) return;
    c->unscaled_delta = std::clamp(unscaled_delta, 0.0f, kMaxDelta);
    c->unscaled_time += c->unscaled_delta;
    c->delta = c->unscaled_delta * c->running_scale();
    c->time += c->delta;
    ++c->frames;
}

}  // namespace engine
