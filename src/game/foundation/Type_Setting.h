#pragma once

// Player settings toggles; the values are the member names of the "Settings" slot.
enum class Type_Setting : int {
    Sound = 0,
    Music = 1,
    Vibration = 2,
};
