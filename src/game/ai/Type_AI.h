#pragma once

// An AI runner's personality; set per runner in the scene. The values are fixed.
enum class Type_AI : int {
    Normal = 0,
    Stupid = 1,
    Smart = 2,
};
