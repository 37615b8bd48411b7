/*
 * Draws numbers from a generator kept in the current run's context. Each draw fetches that state,
 * advances it at least once and maps the raw output to the wanted range. Both ranges go through
 * below, which may take several outputs, so adding, removing or reordering draws changes all later
 * results of a seeded run.
 */
#include "engine/core/Random.h"

#include <algorithm>

#include "engine/core/RunContext.h"

namespace engine {
namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
    x += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The run's piece: the generator, seeded with the default seed until the engine seeds it.
struct Generator {
    // Kept only to answer current_seed; drawing does not change it.
    std::uint64_t seed = 0;
    std::uint64_t s[4] = {};
    Generator() { fill(Random::kDefaultSeed); }
    void fill(std::uint64_t with) {
        seed = with;
        std::uint64_t x = with;
        // SplitMix64 never gives four zero words in a row, so the state is never all zero.
        for (auto& w : s) w = splitmix64(x);
    }
};

Generator* run_state() { return RunContext::current_part<Generator>("the random source (Random)"); }

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::uint64_t next_of(Generator& st) {
    auto& s = st.s;
    // The result is taken from s[1] before the state moves on, and the updates below use each
    // other's new values, so their order is part of the sequence.
    const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

// Uniform in [0, n - 1] for 1 <= n <= 2^32.
std::uint64_t below(Generator& st, std::uint64_t n) {
    // Unsigned wrap-around makes 0 - n equal 2^64 - n. For n = 3 the remainder is 1, so only
    // output 0 is rejected and the rest divide evenly by 3.
    const std::uint64_t reject_under = (0 - n) % n;  // 2^64 mod n
    for (;;) {
        const std::uint64_t x = next_of(st);
        if (x >= reject_under) return x % n;
    }
}

}  // namespace

void Random::seed(std::uint64_t s) {
    if (Generator* st = run_state()) st->fill(s);
}
std::uint64_t Random::current_seed() {
    const Generator* st = run_state();
    return st ? st->seed : kDefaultSeed;
}

std::uint64_t Random::next() {
    Generator* st = run_state();
    return st ? next_of(*st) : 0;
}

int Random::range(int a, int b) {
    if (a > b) std::swap(a, b);
    Generator* st = run_state();
    if (!st) return a;
    // Widened before subtracting, since the full int range has a span of 2^32, which would
    // overflow an int.
    const auto n = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(below(*st, n)));
}

float Random::range(float a, float b) {
    if (a > b) std::swap(a, b);
    Generator* st = run_state();
    if (!st) return a;
    constexpr std::uint64_t kSteps = 1u << 24;
    // The extra step lets t reach exactly 1, so b can be drawn.
    const float t = static_cast<float>(below(*st, kSteps + 1)) / static_cast<float>(kSteps);
    // Rounding in the sum could land just outside the range, hence the clamp.
    return std::clamp(a + (b - a) * t, a, b);
}

float Random::value() { return range(0.0f, 1.0f); }

}  // namespace engine
