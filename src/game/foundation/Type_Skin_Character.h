#pragma once
#include <utility>

// Runner model templates of Data_Prefaps, by index; Total is the count.
enum class Type_Skin_Character : int {
    Default = 0,
    Skin_1 = 1,
    Skin_2 = 2,
    Skin_3 = 3,
    Skin_4 = 4,
    Skin_5 = 5,
    Skin_6 = 6,
    Skin_7 = 7,
    Total = 8,
};

// The names templates write for each value (Total is not a skin); registered by the module's
// type list.
inline constexpr std::pair<const char*, Type_Skin_Character> kType_Skin_Character_Names[] = {
    {"Default", Type_Skin_Character::Default}, {"Skin_1", Type_Skin_Character::Skin_1},
    {"Skin_2", Type_Skin_Character::Skin_2}, {"Skin_3", Type_Skin_Character::Skin_3},
    {"Skin_4", Type_Skin_Character::Skin_4}, {"Skin_5", Type_Skin_Character::Skin_5},
    {"Skin_6", Type_Skin_Character::Skin_6}, {"Skin_7", Type_Skin_Character::Skin_7}
};
