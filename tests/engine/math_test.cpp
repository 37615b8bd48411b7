/*
 * Measures the engine's float math against references: the standard library in long double for the
 * scalar functions, glm for quaternions. The sweep keeps the largest error seen per function and
 * checks it once at the end, so a failure reports the worst case instead of thousands of lines.
 * Zeros, infinities and invalid arguments are compared separately, by exact value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/core/Math.h"

using engine::Math;

namespace {
// Distance in units of the last place between a float and a reference of higher precision.
double ulps(float got, long double want) {
    // NaN agreeing with NaN counts as exact, since the subtraction below could only yield NaN
    // again.
    if (std::isnan(got) && std::isnan(static_cast<double>(want))) return 0.0;
    const float w = static_cast<float>(want);
    // The gap from |w| to the next float up, about 1.19e-7 for 1.0. For zero it is the smallest
    // subnormal, so the division still has a nonzero divisor.
    const float step = std::nextafter(std::fabs(w), std::numeric_limits<float>::infinity()) - std::fabs(w);
    return static_cast<double>(std::fabs(static_cast<long double>(got) - want) / step);
}
}  // namespace

// Every function within one unit in the last place of the true value over the ranges a game meets.
TEST(Math, WithinOneUlpOfTheTrueValue) {
    double worst_sin = 0, worst_cos = 0, worst_atan2 = 0, worst_asin = 0, worst_exp = 0, worst_log = 0, worst_pow = 0;
    for (int i = -200000; i <= 200000; ++i) {
        const float x = static_cast<float>(i) * 0.00037f;  // about -74 .. 74 radians
        worst_sin = std::max(worst_sin, ulps(Math::sin(x), std::sin(static_cast<long double>(x))));
        worst_cos = std::max(worst_cos, ulps(Math::cos(x), std::cos(static_cast<long double>(x))));
        // The multiplier scatters y so that neighbouring x values meet unrelated ones. The product
        // peaks at 200000 * 7919 = 1583800000, which still fits a 32-bit int.
        const float y = static_cast<float>((i * 7919) % 2001 - 1000) * 0.013f;
        worst_atan2 = std::max(worst_atan2, ulps(Math::atan2(y, x), std::atan2(static_cast<long double>(y), static_cast<long double>(x))));
        // Runs from -1 to 1 with both ends hit exactly, the full domain of asin and acos. The two
        // share one worst value and so one limit.
        const float u = static_cast<float>(i) / 200000.0f;
        worst_asin = std::max(worst_asin, ulps(Math::asin(u), std::asin(static_cast<long double>(u))));
        worst_asin = std::max(worst_asin, ulps(Math::acos(u), std::acos(static_cast<long double>(u))));
        // Stops short of about 88.7, where a float exponential overflows, and stays above the
        // subnormal results on the negative side.
        const float e = static_cast<float>(i) * 0.00043f;  // about -86 .. 86
        worst_exp = std::max(worst_exp, ulps(Math::exp(e), std::exp(static_cast<long double>(e))));
        // The first factor runs from 1 to just under 2 and the exponent from -59 to 59, so the
        // logarithm sees both tiny and huge inputs.
        const float l = std::ldexp(1.0f + static_cast<float>(i + 200000) / 400001.0f, i % 60);
        worst_log = std::max(worst_log, ulps(Math::log(l), std::log(static_cast<long double>(l))));
        // The base stays positive, so fractional exponents have a real result. The remainder takes
        // the sign of i, which puts p between about -24.6 and 8.6.
        const float b = 0.01f + static_cast<float>(i + 200000) * 0.0001f, p = static_cast<float>(i % 97) * 0.173f - 8.0f;
        worst_pow = std::max(worst_pow, ulps(Math::pow(b, p), std::pow(static_cast<long double>(b), static_cast<long double>(p))));
    }
    EXPECT_LE(worst_sin, 1.0);
    EXPECT_LE(worst_cos, 1.0);
    EXPECT_LE(worst_atan2, 1.0);
    EXPECT_LE(worst_asin, 1.0);
    EXPECT_LE(worst_exp, 1.0);
    EXPECT_LE(worst_log, 1.0);
    EXPECT_LE(worst_pow, 1.0);
}

TEST(Math, SpecialValues) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(Math::sin(0.0f), 0.0f);
    // -0.0f == 0.0f is true, so only the sign bit can show that the negative zero came through.
    EXPECT_TRUE(std::signbit(Math::sin(-0.0f)));
    EXPECT_EQ(Math::cos(0.0f), 1.0f);
    EXPECT_TRUE(std::isnan(Math::sin(inf)));
    EXPECT_TRUE(std::isnan(Math::cos(std::nanf(""))));
    const struct {
        float y, x, want;
    } atan2s[] = {{0.0f, 1.0f, 0.0f},  {0.0f, -1.0f, 3.14159274f}, {1.0f, 0.0f, 1.57079637f}, {-1.0f, 0.0f, -1.57079637f},
                  {1.0f, 1.0f, 0.785398185f}, {inf, inf, 0.785398185f}, {1.0f, -inf, 3.14159274f}, {-2.0f, -2.0f, -2.35619450f}};
    for (const auto& c : atan2s) EXPECT_EQ(Math::atan2(c.y, c.x), c.want) << c.y << ", " << c.x;
    EXPECT_EQ(Math::acos(1.0f), 0.0f);
    EXPECT_EQ(Math::asin(1.0f), 1.57079637f);
    EXPECT_TRUE(std::isnan(Math::asin(1.5f)));
    EXPECT_EQ(Math::exp(0.0f), 1.0f);
    EXPECT_EQ(Math::exp(-200.0f), 0.0f);
    EXPECT_EQ(Math::exp(100.0f), inf);
    EXPECT_EQ(Math::log(1.0f), 0.0f);
    EXPECT_EQ(Math::log(0.0f), -inf);
    EXPECT_TRUE(std::isnan(Math::log(-1.0f)));
    // Odd whole exponents keep the sign of the base, even for a negative zero, where -0 to the
    // power -1 is -inf; even ones drop it.
    const struct {
        float x, y, want;
    } pows[] = {{2.0f, 10.0f, 1024.0f}, {-2.0f, 3.0f, -8.0f}, {-2.0f, 2.0f, 4.0f}, {1.0f, inf, 1.0f}, {7.0f, 0.0f, 1.0f},
                {0.0f, -1.0f, inf},     {-0.0f, -1.0f, -inf}, {0.5f, inf, 0.0f},  {4.0f, 0.5f, 2.0f}, {0.9f, 0.0f, 1.0f}};
    for (const auto& c : pows) EXPECT_EQ(Math::pow(c.x, c.y), c.want) << c.x << "^" << c.y;
    EXPECT_TRUE(std::isnan(Math::pow(-2.0f, 0.5f)));
}

TEST(Math, QuaternionTurnsMatchGlm) {
    for (float deg = -720.0f; deg <= 720.0f; deg += 7.5f) {
        const float r = deg * 0.0174532924f;
        const glm::vec3 axis = glm::normalize(glm::vec3(0.3f, 1.0f, -0.2f));
        const glm::quat ours = Math::angle_axis(r, axis), theirs = glm::angleAxis(r, axis);
        // Compared component by component, so a result with all signs flipped would fail although
        // it is the same turn.
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(ours[k], theirs[k], 1e-6f) << deg;
        const glm::quat other = glm::angleAxis(r * 0.3f + 1.0f, glm::vec3(1, 0, 0));
        for (const float t : {0.0f, 0.25f, 1.0f}) {
            const glm::quat s = Math::slerp(ours, other, t), g = glm::slerp(theirs, other, t);
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(s[k], g[k], 2e-6f) << deg << " t=" << t;
        }
    }
    const glm::quat q = glm::angleAxis(0.4f, glm::vec3(0, 1, 0));
    // The plain slerp formula divides by the sine of the angle between its inputs, which is zero
    // here, so equal inputs need a path of their own.
    EXPECT_EQ(Math::slerp(q, q, 0.5f), q) << "the same turn interpolates to itself";
}
