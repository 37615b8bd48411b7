#pragma once

namespace engine {

// The run's clocks. The frame loop advances them; game code reads them.
class Time {
public:
    static constexpr float kFixedDelta = 0.02f;
    static constexpr float kMaxDelta = 1.0f / 3.0f;

    static float delta_time();           // scaled game delta of this frame
    static double time();                // scaled game time since start
    static float unscaled_delta_time();  // delta ignoring the time scale
    static double unscaled_time();
    static float time_scale();
    static void set_time_scale(float scale);
    static float fixed_delta_time() { return kFixedDelta; }
    static double realtime_since_startup();  // wall clock
    static int target_frame_rate();
    static void set_target_frame_rate(int fps);
    static long frame_count();

    // Frame loop only.
    static void begin_frame(float unscaled_delta);
    static void reset();
};

}  // namespace engine
