#pragma once

// State of a bridge tile. The value is also the index of the tile's material in
// Data_Manager's tile materials, so the numbers are fixed.
enum class Status_Button : int {
    Normal = 0,  // not stepped on yet
    Select = 1,  // stepped on, safe: stays lit
    Lock = 2,    // stepped on, wrong: falls and is removed
};
