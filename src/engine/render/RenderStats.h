#pragma once
#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// What the renderer did: draw calls and triangles per frame, frame times for percentiles and,
// with pass timing on, how long each pass of the frame took.
class RenderStats {
public:
    void begin_frame();
    // Pass timing: the renderer waits for the GPU at the end of each pass (slower frames, but
    // figures that say where the time goes). Each pass_done gives the pass the time since the
    // frame began or the previous pass ended.
    void set_pass_timing(bool on) { pass_timing_ = on; }
    bool pass_timing() const { return pass_timing_; }
    void pass_done(const char* pass);
    // Nearest-rank percentile of a pass's times; 0 for a pass never timed.
    double pass_percentile_ms(const std::string& pass, double p) const;
    void count_draw(long triangles, long instances = 1);
    void end_frame(double frame_ms);

    long frames() const { return frames_; }
    long draw_calls() const { return draws_; }        // in the last finished frame
    long triangles() const { return triangles_; }
    long max_draw_calls() const { return max_draws_; }
    long max_triangles() const { return max_triangles_; }

    // Nearest-rank percentile (0..100) of the recorded frame times; 0 with none recorded.
    double percentile_ms(double p) const;
    // One line for --stats.
    std::string summary() const;

private:
    long frames_ = 0;
    long cur_draws_ = 0, cur_triangles_ = 0;
    long draws_ = 0, triangles_ = 0;
    long max_draws_ = 0, max_triangles_ = 0;
    std::vector<double> frame_ms_;
    bool pass_timing_ = false;
    std::chrono::steady_clock::time_point pass_mark_{};
    std::vector<std::pair<std::string, std::vector<double>>> pass_ms_;  // in the order first timed
};

}  // namespace engine
