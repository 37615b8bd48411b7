#pragma once
#include <utility>

// Kind of a lethal obstacle; carried for the designers, no behaviour depends on it.
enum class Type_Obstacle : int {
    None = -1,
    Laser = 0,
};

// The names templates write for each value; registered by the module's type list.
inline constexpr std::pair<const char*, Type_Obstacle> kType_Obstacle_Names[] = {
    {"None", Type_Obstacle::None}, {"Laser", Type_Obstacle::Laser}
};
