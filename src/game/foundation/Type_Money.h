#pragma once

// Kinds of money; the values are the member names of the "Money" slot.
enum class Type_Money : int {
    Coin = 0,
    Gem = 1,
    Energy = 2,
};
