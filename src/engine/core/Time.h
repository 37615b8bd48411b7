#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ClockHold;
namespace detail {
struct ClockHolds;
}

// The run's clocks. The frame loop advances them; game code reads them. They belong to the
// running engine (a new engine starts them at zero; two engines never share them). With no
// engine a debug build stops; a release build answers zero times, a time scale of 1 and the
// default frame rate, and ignores what is set.
class Time {
public:
    static constexpr float kFixedDelta = 0.02f;
    static constexpr float kMaxDelta = 1.0f / 3.0f;
    static constexpr int kDefaultTargetFrameRate = 60;

    static float delta_time();           // scaled game delta of this frame
    static double time();                // scaled game time since start
    static float unscaled_delta_time();  // delta ignoring the time scale
    static double unscaled_time();
    // The rate the game clock runs at now: 0 while a ClockHold is taken, else the set scale.
    static float time_scale();
    // The scale the game clock runs at while nothing holds it. To make the race wait, take a
    // ClockHold instead: the scale is everyone's, a hold is its owner's alone.
    static void set_time_scale(float scale);
    static bool is_held();
    // Names of the holds taken, oldest first (for the log and tests).
    static std::vector<std::string> holders();
    static float fixed_delta_time() { return kFixedDelta; }
    static double realtime_since_startup();  // wall clock since the process started; needs no engine
    static int target_frame_rate();
    static void set_target_frame_rate(int fps);
    static long frame_count();

    // Frame loop only.
    static void begin_frame(float unscaled_delta);

private:
    friend class ClockHold;
    // The current run's list of holds; null with no engine.
    static std::shared_ptr<detail::ClockHolds> holds();
};

}  // namespace engine
