#pragma once
#include <utility>

// Which notice an end-of-animation relay belongs to.
enum class Type_Notice : int {
    Not_Enough_Coin = 0,
    Receive_Reward = 1,
};

inline constexpr std::pair<const char*, Type_Notice> kType_Notice_Names[] = {
    {"Not_Enough_Coin", Type_Notice::Not_Enough_Coin}, {"Receive_Reward", Type_Notice::Receive_Reward}};
