#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

namespace engine {
namespace {
struct Clocks {
    float delta = 0.0f;
    double time = 0.0;
    float unscaled_delta = 0.0f;
    double unscaled_time = 0.0;
    float scale = 1.0f;
    int target_fps = 60;
    long frames = 0;
};
Clocks g;
const auto g_start = std::chrono::steady_clock::now();
}  // namespace

float Time::delta_time() { return g.delta; }
double Time::time() { return g.time; }
float Time::unscaled_delta_time() { return g.unscaled_delta; }
double Time::unscaled_time() { return g.unscaled_time; }
float Time::time_scale() { return g.scale; }
void Time::set_time_scale(float scale) { g.scale = std::max(0.0f, scale); }
int Time::target_frame_rate() { return g.target_fps; }
void Time::set_target_frame_rate(int fps) { g.target_fps = fps; }
long Time::frame_count() { return g.frames; }

double Time::realtime_since_startup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - g_start).count();
}

void Time::begin_frame(float unscaled_delta) {
    g.unscaled_delta = std::clamp(unscaled_delta, 0.0f, kMaxDelta);
    g.unscaled_time += g.unscaled_delta;
    g.delta = g.unscaled_delta * g.scale;
    g.time += g.delta;
    ++g.frames;
}

void Time::reset() { g = Clocks{}; }

}  // namespace engine
