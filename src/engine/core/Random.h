#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The run's random source. A seed and an input script reproduce a run exactly.
class Random {
public:
    static void seed(std::uint64_t seed);
    static std::uint64_t current_seed();
    // Uniform in [a, b], both ends included.
    static float range(float a, float b);
    // Uniform integer in [a, b], both ends included (a > b is swapped).
    static int range(int a, int b);
    static float value();  // [0, 1]
    static std::mt19937_64& generator();
};

}  // namespace engine
