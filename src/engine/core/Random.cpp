#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
std::uint64_t g_seed = 1;
std::mt19937_64& gen() {
    static std::mt19937_64 g(1);
    return g;
}
}  // namespace

void Random::seed(std::uint64_t s) {
    g_seed = s;
    gen().seed(s);
}
std::uint64_t Random::current_seed() { return g_seed; }
std::mt19937_64& Random::generator() { return gen(); }

float Random::range(float a, float b) {
    if (a > b) std::swap(a, b);
    // Draw on a 2^24 grid so both end points can come out.
    constexpr std::uint64_t kSteps = 1u << 24;
    const auto k = gen()() % (kSteps + 1);
    const float t = static_cast<float>(k) / static_cast<float>(kSteps);
    return a + (b - a) * t;
}

int Random::range(int a, int b) {
    if (a > b) std::swap(a, b);
    std::uniform_int_distribution<int> d(a, b);
    return d(gen());
}

float Random::value() { return range(0.0f, 1.0f); }

}  // namespace engine
