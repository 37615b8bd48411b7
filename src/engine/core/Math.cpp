/*
 * Computes the elementary functions from series in double and rounds to float at the end. Each
 * public function first settles the special inputs, then shrinks the argument to a small range,
 * sums a fixed number of terms there and undoes the shrinking. The inverse trigonometric functions
 * all go through atan2_d, and pow joins log_d and exp_d without rounding in between. The
 * quaternion helpers build on the public float functions.
 */
#include "engine/core/Math.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kHalfPi = 1.57079632679489655800e+00;
// pi/2 in two parts: k * kHalfPiHi is exact for the k that float arguments reach.
constexpr double kHalfPiHi = 1.57079632673412561417e+00;
constexpr double kHalfPiLo = 6.07710050650619224932e-11;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
// ln 2 is split in two as well, so that exp_d keeps its precision when it subtracts k times ln 2.
constexpr double kLn2Hi = 6.93147180369123816490e-01;
constexpr double kLn2Lo = 1.90821492927058770002e-10;
constexpr double kLn2 = 6.93147180559945286227e-01;
constexpr double kInvLn2 = 1.44269504088896338700e+00;
constexpr double kSqrtHalf = 7.07106781186547572737e-01;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Taylor series of sin and cos on [-pi/4, pi/4]; the first left-out term is below 1e-16.
double sin_kernel(double r) {
    const double z = r * r;
    const double p = -1.0 / 6 + z * (1.0 / 120 + z * (-1.0 / 5040 + z * (1.0 / 362880 + z * (-1.0 / 39916800 +
                     z * (1.0 / 6227020800.0 + z * (-1.0 / 1307674368000.0 + z * (1.0 / 355687428096000.0)))))));
    return r + r * z * p;
}
double cos_kernel(double r) {
    const double z = r * r;
    const double p = 1.0 / 24 + z * (-1.0 / 720 + z * (1.0 / 40320 + z * (-1.0 / 3628800 + z * (1.0 / 479001600 +
                     z * (-1.0 / 87178291200.0 + z * (1.0 / 20922789888000.0))))));
    return 1.0 - 0.5 * z + z * z * p;
}

// x = r + q * pi/2 with |r| <= pi/4 (about); q modulo 4 picks the quadrant.
double reduce(double x, int& quadrant) {
    // Rounds to the nearest multiple of pi/2: for x = 3, k = 2 and the remainder is about -0.1416.
    const double k = std::floor(x * kTwoOverPi + 0.5);
    // fmod keeps the sign of k, so adding 4 makes it positive: k = -1 gives quadrant 3. Taking
    // fmod before the cast also keeps a huge k within the integer's range.
    quadrant = static_cast<int>(static_cast<long long>(std::fmod(k, 4.0) + 4.0) & 3);
    return (x - k * kHalfPiHi) - k * kHalfPiLo;
}

// atan on [0, inf): two angle halvings bring the argument below tan(pi/16), where the series
// converges fast.
double atan_positive(double t) {
    const bool inverted = t > 1.0;
    if (inverted) t = 1.0 / t;
    // tan(a/2) = t / (1 + sqrt(1 + t^2)). From t = 1 the two steps give 0.4142 and then 0.1989;
    // the factor 4 below undoes both halvings.
    t = t / (1.0 + std::sqrt(1.0 + t * t));
    t = t / (1.0 + std::sqrt(1.0 + t * t));
    const double z = t * t;
    double sum = 0.0;
    for (int n = 23; n >= 3; n -= 2) sum = z * ((n % 4 == 1 ? 1.0 : -1.0) / n + sum);
    const double a = 4.0 * (t + t * sum);
    return inverted ? kHalfPi - a : a;
}

double atan2_d(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
    // signbit sees the sign of a zero, which a comparison would miss: y = 0 with x = -0 gives pi,
    // and y = -0 with x = -1 gives -pi.
    const bool neg_y = std::signbit(y);
    const bool neg_x = std::signbit(x);
    double a;
    if (y == 0.0) {
        a = neg_x ? kPi : 0.0;
    } else if (x == 0.0) {
        a = kHalfPi;
    } else if (std::isinf(x) && std::isinf(y)) {
        a = neg_x ? 3.0 * kPi / 4.0 : kPi / 4.0;
    } else if (std::isinf(x)) {
        a = neg_x ? kPi : 0.0;
    } else if (std::isinf(y)) {
        a = kHalfPi;
    } else {
        a = atan_positive(std::fabs(y) / std::fabs(x));
        if (neg_x) a = kPi - a;
    }
    return neg_y ? -a : a;
}

double exp_d(double x) {
    // NaN must leave here, as it would pass both range tests and reach the cast to int. Those
    // cut-offs keep k small and lie far outside the range of a float result.
    if (std::isnan(x)) return x;
    if (x > 709.0) return std::numeric_limits<double>::infinity();
    if (x < -745.0) return 0.0;
    const double k = std::floor(x * kInvLn2 + 0.5);
    const double r = (x - k * kLn2Hi) - k * kLn2Lo;  // |r| <= ln2 / 2
    double p = 1.0;  // Horner form of the series up to r^13 / 13!
    for (double d = 13.0; d >= 1.0; d -= 1.0) p = 1.0 + r * p / d;
    // For x = 1, k = 1 and r = 0.3069, so p = 1.3591 and doubling it gives 2.7183.
    return std::ldexp(p, static_cast<int>(k));
}

// Needs a positive, finite x; the callers deal with zero, infinity and NaN beforehand.
double log_d(double x) {
    int e = 0;
    double m = std::frexp(x, &e);  // x = m * 2^e, m in [0.5, 1)
    // Centres m on 1 so that s stays small. For x = 8, frexp gives 0.5 and 4, which become 1 and
    // 3, so s = 0 and the result is 3 * ln 2.
    if (m < kSqrtHalf) {
        m *= 2.0;
        --e;
    }
    const double s = (m - 1.0) / (m + 1.0);  // |s| <= 0.172
    const double z = s * s;
    double sum = 0.0;
    for (int n = 21; n >= 3; n -= 2) sum = z * (1.0 / n + sum);
    return e * kLn2 + 2.0 * (s + s * sum);
}

bool is_integer(float y) { return std::floor(y) == y; }
bool is_odd_integer(float y) { return is_integer(y) && std::fabs(std::fmod(y, 2.0f)) == 1.0f; }

}  // namespace

float Math::sin(float radians) {
    if (!std::isfinite(radians)) return kNaN;
    if (radians == 0.0f) return radians;  // keeps the sign of zero
    int q = 0;
    const double r = reduce(radians, q);
    // Odd quadrants swap sine and cosine, and quadrants 2 and 3 change the sign: for 3 radians
    // this is -sin(-0.1416) = 0.1411.
    const double v = (q & 1) ? cos_kernel(r) : sin_kernel(r);
    return static_cast<float>(q & 2 ? -v : v);
}

float Math::cos(float radians) {
    if (!std::isfinite(radians)) return kNaN;
    int q = 0;
    const double r = reduce(radians, q);
    const double v = (q & 1) ? sin_kernel(r) : cos_kernel(r);
    // Cosine is negative in quadrants 1 and 2, where q + 1 has bit 2 set.
    return static_cast<float>(((q + 1) & 2) ? -v : v);
}

float Math::atan2(float y, float x) { return static_cast<float>(atan2_d(y, x)); }

float Math::asin(float x) {
    // Written as a negated test so that NaN, which fails every comparison, is caught too.
    if (!(std::fabs(x) <= 1.0f)) return kNaN;
    const double d = x;
    // The factored form of 1 - x^2 keeps its accuracy when x is close to 1 or -1.
    return static_cast<float>(atan2_d(d, std::sqrt((1.0 - d) * (1.0 + d))));
}

float Math::acos(float x) {
    if (!(std::fabs(x) <= 1.0f)) return kNaN;
    const double d = x;
    return static_cast<float>(atan2_d(std::sqrt((1.0 - d) * (1.0 + d)), d));
}

float Math::exp(float x) { return static_cast<float>(exp_d(x)); }

float Math::log(float x) {
    if (std::isnan(x) || x < 0.0f) return kNaN;
    if (x == 0.0f) return -kInf;
    if (std::isinf(x)) return kInf;
    return static_cast<float>(log_d(x));
}

float Math::pow(float x, float y) {
    // Must come before the NaN test: these two cases give 1 even when the other argument is NaN.
    if (y == 0.0f || x == 1.0f) return 1.0f;
    if (std::isnan(x) || std::isnan(y)) return kNaN;
    if (std::isinf(y)) {
        const float ax = std::fabs(x);
        if (ax == 1.0f) return 1.0f;
        return (ax > 1.0f) == (y > 0.0f) ? kInf : 0.0f;
    }
    const bool odd = is_odd_integer(y);
    if (x == 0.0f || std::isinf(x)) {
        // 0^y and inf^y: zero or infinity, signed when x is negative and y an odd integer.
        const bool big = (x == 0.0f) == (y < 0.0f);
        const float mag = big ? kInf : 0.0f;
        return odd && std::signbit(x) ? -mag : mag;
    }
    if (x < 0.0f && !is_integer(y)) return kNaN;
    // The logarithm needs a positive number, so the sign is put back afterwards: (-2)^3 is exp(3 *
    // ln 2) = 8, then -8.
    const double v = exp_d(static_cast<double>(y) * log_d(std::fabs(static_cast<double>(x))));
    return static_cast<float>(x < 0.0f && odd ? -v : v);
}

glm::quat Math::angle_axis(float radians, const glm::vec3& axis) {
    const float half = radians * 0.5f;
    const float s = sin(half);
    return {cos(half), axis.x * s, axis.y * s, axis.z * s};
}

glm::quat Math::slerp(const glm::quat& a, const glm::quat& b, float t) {
    glm::quat z = b;
    float c = glm::dot(a, b);
    // z and -z are the same turn; flipping one makes the dot product non-negative, which selects
    // the shorter arc.
    if (c < 0.0f) {
        z = -b;
        c = -c;
    }
    // Nearly the same turn: sin(angle) is too small to divide by; interpolate linearly.
    if (c > 1.0f - std::numeric_limits<float>::epsilon()) {
        return {a.w + (z.w - a.w) * t, a.x + (z.x - a.x) * t, a.y + (z.y - a.y) * t, a.z + (z.z - a.z) * t};
    }
    // The linear branch has already taken any c above 1 from rounding, so acos gets no such value
    // and sa is not zero.
    const float angle = acos(c);
    const float sa = sin(angle);
    const float wa = sin((1.0f - t) * angle) / sa;
    const float wb = sin(t * angle) / sa;
    return {a.w * wa + z.w * wb, a.x * wa + z.x * wb, a.y * wa + z.y * wb, a.z * wa + z.z * wb};
}

}  // namespace engine
