#pragma once
#include <utility>

// State of a bridge tile. The value is also the index of the tile's material in
// Data_Manager's tile materials, so the numbers are fixed.
enum class Status_Button : int {
    Normal = 0,  // not stepped on yet
    Select = 1,  // stepped on, safe: stays lit
    Lock = 2,    // stepped on, wrong: falls and is removed
};

// The names templates write for each value; registered by the module's type list.
inline constexpr std::pair<const char*, Status_Button> kStatus_Button_Names[] = {
    {"Normal", Status_Button::Normal}, {"Select", Status_Button::Select}, {"Lock", Status_Button::Lock}
};
