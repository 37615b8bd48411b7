#pragma once

// Kind of a lethal obstacle; carried for the designers, no behaviour depends on it.
enum class Type_Obstacle : int {
    None = -1,
    Laser = 0,
};
