#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "engine/runtime/Engine.h"

using engine::Random;

// The draws of a seed are the same on every platform: these values come from an independent
// implementation of the documented algorithm, so a build whose arithmetic or generator differs
// fails here before its traces drift.
TEST(Random, SeedGivesTheDocumentedDraws) {
    engine::Engine run;  // the generator belongs to the running engine
    Random::seed(42);
    EXPECT_EQ(Random::current_seed(), 42u);
    EXPECT_EQ(Random::next(), 0x15780b2e0c2ec716ull);
    EXPECT_EQ(Random::next(), 0x6104d9866d113a7eull);
    EXPECT_EQ(Random::next(), 0xae17533239e499a1ull);

    Random::seed(42);
    std::vector<int> ints;
    for (int i = 0; i < 10; ++i) ints.push_back(Random::range(0, 9));
    EXPECT_EQ(ints, (std::vector<int>{2, 2, 9, 3, 6, 4, 4, 7, 8, 5}));
    for (const int want : {-1, -1, -4, 2, 1}) EXPECT_EQ(Random::range(-5, 5), want);
    for (const float want : {-3.59570789f, 0.247878551f, 0.180891514f, 3.14204979f})
        EXPECT_EQ(Random::range(-4.0f, 4.0f), want);
    EXPECT_EQ(Random::range(INT_MIN, INT_MAX), -1038135494) << "the widest span neither overflows nor biases";
    EXPECT_EQ(Random::range(7, 7), 7);
}

TEST(Random, ReseedingRepeatsAndOtherSeedsDiffer) {
    engine::Engine run;  // the generator belongs to the running engine
    auto draws = [](std::uint64_t seed) {
        Random::seed(seed);
        std::array<std::uint64_t, 4> d{};
        for (auto& v : d) v = Random::next();
        return d;
    };
    EXPECT_EQ(draws(7), draws(7));
    EXPECT_NE(draws(7), draws(8));
    EXPECT_NE(draws(0), (std::array<std::uint64_t, 4>{})) << "seed 0 still gives a working generator";
}

TEST(Random, RangesIncludeBothEndsAndNothingOutside) {
    engine::Engine run;  // the generator belongs to the running engine
    Random::seed(3);
    const struct {
        int a, b;
    } spans[] = {{0, 1}, {1, 2}, {-3, 3}, {5, 2}, {0, 998}};
    for (const auto& s : spans) {
        const int lo = std::min(s.a, s.b), hi = std::max(s.a, s.b);
        std::vector<int> seen(static_cast<std::size_t>(hi - lo + 1), 0);
        for (int i = 0; i < 20000; ++i) {
            const int v = Random::range(s.a, s.b);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            ++seen[static_cast<std::size_t>(v - lo)];
        }
        for (std::size_t k = 0; k < seen.size(); ++k) EXPECT_GT(seen[k], 0) << s.a << ".." << s.b << " never drew " << lo + static_cast<int>(k);
    }
    // Every value of a small span comes out about equally often.
    std::array<int, 3> counts{};
    for (int i = 0; i < 30000; ++i) ++counts[static_cast<std::size_t>(Random::range(0, 2))];
    for (const int c : counts) EXPECT_NEAR(c, 10000, 600);

    for (int i = 0; i < 20000; ++i) {
        const float f = Random::range(2.5f, -1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 2.5f);
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
    EXPECT_EQ(Random::range(1.5f, 1.5f), 1.5f);
}
