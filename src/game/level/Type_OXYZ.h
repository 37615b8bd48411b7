#pragma once
#include <glm/glm.hpp>
#include <utility>

// Axis selector of the turners and the pendulum.
enum class Type_OXYZ : int {
    X = 0,
    Y = 1,
    Z = 2,
};

// The names templates write for each value; registered by the module's type list.
inline constexpr std::pair<const char*, Type_OXYZ> kType_OXYZ_Names[] = {
    {"X", Type_OXYZ::X}, {"Y", Type_OXYZ::Y}, {"Z", Type_OXYZ::Z}
};

// The base Euler angles with the selected axis replaced by angle.
inline glm::vec3 Replace_Axis(const glm::vec3& base, Type_OXYZ axis, float angle) {
    switch (axis) {
        case Type_OXYZ::X: return {angle, base.y, base.z};
        case Type_OXYZ::Y: return {base.x, angle, base.z};
        case Type_OXYZ::Z: return {base.x, base.y, angle};
    }
    return base;
}
