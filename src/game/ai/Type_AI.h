#pragma once
#include <utility>

// An AI runner's personality; set per runner in the scene. The values are fixed.
enum class Type_AI : int {
    Normal = 0,
    Stupid = 1,
    Smart = 2,
};

// The names templates write for each value; registered by the module's type list.
inline constexpr std::pair<const char*, Type_AI> kType_AI_Names[] = {
    {"Normal", Type_AI::Normal}, {"Stupid", Type_AI::Stupid}, {"Smart", Type_AI::Smart}
};
