/*
 * Gathers draw counts and timings per frame and reports them as percentiles. A frame runs from
 * begin_frame() through count_draw() and pass_done() calls to end_frame(), which publishes the
 * running counts as the last frame's figures and updates the maxima. Time samples are kept for the
 * whole run.
 */
#include "engine/render/RenderStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {
// Takes a copy because sorting would disturb the recorded order.
double percentile_of(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(v.size()));
    // Ranks start at 1 and indexes at 0: p50 of four values has rank 2, index 1. Percentile 0
    // gives rank 0, raised to 1 for the smallest value.
    const auto i = static_cast<std::size_t>(std::max(1.0, rank)) - 1;
    return v[std::min(i, v.size() - 1)];
}
}  // namespace

void RenderStats::begin_frame() {
    cur_draws_ = cur_triangles_ = 0;
    if (pass_timing_) pass_mark_ = std::chrono::steady_clock::now();
}

void RenderStats::pass_done(const char* pass) {
    if (!pass_timing_) return;
    const auto now = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - pass_mark_).count();
    // Moving the mark makes the next pass start where this one ended.
    pass_mark_ = now;
    auto it = std::find_if(pass_ms_.begin(), pass_ms_.end(), [&](const auto& e) { return e.first == pass; });
    // New passes go at the end, which keeps summary() in the order first timed.
    if (it == pass_ms_.end()) it = pass_ms_.insert(pass_ms_.end(), {pass, {}});
    it->second.push_back(ms);
}

double RenderStats::pass_percentile_ms(const std::string& pass, double p) const {
    for (const auto& [name, times] : pass_ms_)
        if (name == pass) return percentile_of(times, p);
    return 0.0;
}

void RenderStats::count_draw(long triangles, long instances) {
    ++cur_draws_;
    cur_triangles_ += triangles * instances;
}

void RenderStats::end_frame(double frame_ms) {
    ++frames_;
    draws_ = cur_draws_;
    triangles_ = cur_triangles_;
    max_draws_ = std::max(max_draws_, draws_);
    max_triangles_ = std::max(max_triangles_, triangles_);
    // A frame with an unusable time still counts in frames_ but adds no sample.
    if (std::isfinite(frame_ms) && frame_ms >= 0.0) frame_ms_.push_back(frame_ms);
}

double RenderStats::percentile_ms(double p) const { return percentile_of(frame_ms_, p); }

// Each percentile copies and sorts its samples again, so the cost grows with the length of the
// run.
std::string RenderStats::summary() const {
    char buf[320];
    std::snprintf(buf, sizeof buf,
                  "render stats: %ld frames, draw calls %ld (max %ld), triangles %ld (max %ld), "
                  "frame time ms p50 %.2f p90 %.2f p99 %.2f max %.2f",
                  frames_, draws_, max_draws_, triangles_, max_triangles_, percentile_ms(50), percentile_ms(90),
                  percentile_ms(99), percentile_ms(100));
    // Copied out here because the pass loop reuses the buffer.
    std::string out = buf;
    if (!pass_ms_.empty()) {
        out += "\nrender passes ms p50 (p99):";
        for (const auto& [name, times] : pass_ms_) {
            std::snprintf(buf, sizeof buf, " %s %.2f (%.2f)", name.c_str(), percentile_of(times, 50), percentile_of(times, 99));
            out += buf;
        }
    }
    return out;
}

}  // namespace engine
