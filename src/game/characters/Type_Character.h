#pragma once
#include <utility>

// Who steers a runner: the player's input record or an AI brain. The values are fixed.
enum class Type_Character : int {
    Player = 0,
    AI = 1,
};

// The names templates write for each value; registered by the module's type list.
inline constexpr std::pair<const char*, Type_Character> kType_Character_Names[] = {
    {"Player", Type_Character::Player}, {"AI", Type_Character::AI}
};
