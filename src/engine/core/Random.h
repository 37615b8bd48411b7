#pragma once
#include <cstdint>

namespace engine {

// The run's random source. A seed and an input script reproduce a run exactly, on every platform
// the game is built for: the generator and every draw are our own integer arithmetic, since the
// standard library's distributions give different numbers in different standard libraries.
//
// Generator: xoshiro256** (Blackman and Vigna), its 256-bit state filled from the seed by
// SplitMix64. Every draw below takes whole 64-bit outputs of it, in order.
// - Integer in [a, b]: the span n = b - a + 1; outputs below 2^64 mod n are thrown away (so every
//   value is equally likely), and the first kept output x gives a + x mod n.
// - Real in [a, b]: k is an integer in [0, 2^24] by the rule above and t = k / 2^24 (exact in a
//   float); the result is a + (b - a) * t, kept inside [a, b]. Both end points can come out.
//
// The generator belongs to the running engine: each engine starts it from the seed it was built
// with (Engine(seed)), and two engines never draw from one. With no engine a debug build stops;
// a release build draws nothing: a range answers its low end, next() 0, current_seed() the
// default seed, and seed() is ignored.
class Random {
public:
    static constexpr std::uint64_t kDefaultSeed = 1;

    // Restarts the running engine's generator from this seed.
    static void seed(std::uint64_t seed);
    static std::uint64_t current_seed();
    // Uniform in [a, b], both ends included (a > b is swapped).
    static float range(float a, float b);
    // Uniform integer in [a, b], both ends included (a > b is swapped).
    static int range(int a, int b);
    static float value();  // [0, 1]
    // The generator's next raw 64-bit output.
    static std::uint64_t next();
};

}  // namespace engine
