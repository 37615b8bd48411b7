#include "engine/render/RenderStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

void RenderStats::begin_frame() { cur_draws_ = cur_triangles_ = 0; }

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
    if (std::isfinite(frame_ms) && frame_ms >= 0.0) frame_ms_.push_back(frame_ms);
}

double RenderStats::percentile_ms(double p) const {
    if (frame_ms_.empty()) return 0.0;
    std::vector<double> v = frame_ms_;
    std::sort(v.begin(), v.end());
    const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(v.size()));
    const auto i = static_cast<std::size_t>(std::max(1.0, rank)) - 1;
    return v[std::min(i, v.size() - 1)];
}

std::string RenderStats::summary() const {
    char buf[320];
    std::snprintf(buf, sizeof buf,
                  "render stats: %ld frames, draw calls %ld (max %ld), triangles %ld (max %ld), "
                  "frame time ms p50 %.2f p90 %.2f p99 %.2f max %.2f",
                  frames_, draws_, max_draws_, triangles_, max_triangles_, percentile_ms(50), percentile_ms(90),
                  percentile_ms(99), percentile_ms(100));
    return buf;
}

}  // namespace engine
