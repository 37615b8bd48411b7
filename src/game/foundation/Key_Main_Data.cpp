/*
 * Turns a slot key into the text it is stored under, so changing a string here would cut off data
 * already saved.
 */
#include "game/foundation/Key_Main_Data.h"

std::string Key_Main_Data_Name(Key_Main_Data key) {
    switch (key) {
        case Key_Main_Data::Money: return "Money";
        case Key_Main_Data::Settings: return "Settings";
        case Key_Main_Data::Item_Equip: return "Item_Equip";
        case Key_Main_Data::Stat_Hero: return "Stat_Hero";
        case Key_Main_Data::Detail_Item_Player_Equip: return "Detail_Item_Player_Equip";
    }
    return std::to_string(static_cast<int>(key));
}
