#pragma once
#include <string>
#include <vector>

namespace engine {

// What the renderer did: draw calls and triangles per frame, and frame times for percentiles.
class RenderStats {
public:
    void begin_frame();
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
};

}  // namespace engine
