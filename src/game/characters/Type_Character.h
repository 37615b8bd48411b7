#pragma once

// Who steers a runner: the player's input record or an AI brain. The values are fixed.
enum class Type_Character : int {
    Player = 0,
    AI = 1,
};
