#pragma once
#include <string>

// The JSON text slots of the saved state; a slot's stored caller key is the value's name.
enum class Key_Main_Data : int {
    Money = 1,
    Settings = 2,
    Item_Equip = 3,
    Stat_Hero = 4,
    Detail_Item_Player_Equip = 5,
};

// "Money", "Settings", ...; the decimal number for a value outside the list.
std::string Key_Main_Data_Name(Key_Main_Data key);
