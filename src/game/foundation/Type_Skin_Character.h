#pragma once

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
