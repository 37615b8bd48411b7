/*
 * Finishing passes that change a whole buffer in place: a linear fade at both ends, and scaling to
 * a chosen peak.
 */
#include "Dsp.h"

#include <algorithm>

namespace dsp {

void fade_edges(Buffer& b, float ms) {
    // Stopping at half the buffer keeps the two ramps from overlapping.
    const std::size_t n = std::min(b.size() / 2, frames(ms / 1000.0f));
    for (std::size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        b[i] *= g;
        b[b.size() - 1 - i] *= g;
    }
}

void normalise(Buffer& b, float peak) {
    float m = 0.0f;
    for (float v : b) m = std::max(m, std::fabs(v));
    if (m <= 0.0f) return;
    for (float& v : b) v *= peak / m;
}

void normalise(Stereo& s, float peak) {
    // Both channels share one peak, which preserves the stereo balance.
    float m = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) m = std::max({m, std::fabs(s.l[i]), std::fabs(s.r[i])});
    if (m <= 0.0f) return;
    for (std::size_t i = 0; i < s.size(); ++i) {
        s.l[i] *= peak / m;
        s.r[i] *= peak / m;
    }
}

}  // namespace dsp
