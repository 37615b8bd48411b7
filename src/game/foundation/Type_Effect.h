#pragma once
#include <utility>

// Effect templates of Data_Effect, by index.
enum class Type_Effect : int {
    Car_Collision = 0,
    PLayer_Die = 1,
    Check_Point = 2,
};

// The names templates write for each value; registered by the module's type list.
inline constexpr std::pair<const char*, Type_Effect> kType_Effect_Names[] = {
    {"Car_Collision", Type_Effect::Car_Collision}, {"PLayer_Die", Type_Effect::PLayer_Die},
    {"Check_Point", Type_Effect::Check_Point}
};
