#pragma once

// Effect templates of Data_Effect, by index.
enum class Type_Effect : int {
    Car_Collision = 0,
    PLayer_Die = 1,
    Check_Point = 2,
};
