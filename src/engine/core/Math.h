#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Elementary functions that give the same bits on every platform the game is built for.
//
// The C library's sin, cos, atan2, exp or pow differ in the last bit between libraries (and even
// between code paths of one library on different processors), and one bit is enough for two runs
// of the same seed and input to part ways. These are computed in double from +, -, *, / and sqrt
// only, which IEEE 754 rounds exactly alike everywhere (the build turns off FMA contraction), and
// rounded once to float: the results are within one unit in the last place of the true value.
//
// Code whose results reach the simulation (transforms, movement, physics, camera, tweens) uses
// these instead of <cmath> and glm's trigonometric helpers; drawing code may use either.
class Math {
public:
    static float sin(float radians);
    static float cos(float radians);
    static float atan2(float y, float x);
    static float asin(float x);  // NaN outside [-1, 1]
    static float acos(float x);  // NaN outside [-1, 1]
    static float exp(float x);
    static float log(float x);          // -inf at 0, NaN below
    static float pow(float x, float y);  // C's special cases (pow(x, 0) = 1, negative x with integer y, ...)

    // The turn of `radians` round `axis` (not normalised, as glm::angleAxis).
    static glm::quat angle_axis(float radians, const glm::vec3& axis);
    // Spherical interpolation along the shorter arc (glm::slerp's rules, these functions).
    static glm::quat slerp(const glm::quat& a, const glm::quat& b, float t);
};

}  // namespace engine
