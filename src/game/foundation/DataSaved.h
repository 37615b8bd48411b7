#pragma once
#include <memory>
#include <optional>
#include <string>

#include "game/foundation/Bool_Global_Variable.h"
#include "game/foundation/Key_Main_Data.h"
#include "game/foundation/SingletonAllScene.h"
#include "game/foundation/Type_Money.h"
#include "game/foundation/Type_Setting.h"
#include "game/game_flow/Type_Map.h"

// Everything the game remembers between runs. Every getter reads the store and every setter
// writes and commits at once: nothing is cached. The settings and the money live in compact JSON
// slots ("Settings", "Money") whose members keep the order in which they were first added.
//
// The single instance marks the first install and holds the money change notifications.
class DataSaved : public SingletonAllScene<DataSaved> {
public:
    std::shared_ptr<Bool_Global_Variable> m_Live_Data_Coin_Change;
    std::shared_ptr<Bool_Global_Variable> m_Live_Data_Gem_Change;
    std::shared_ptr<Bool_Global_Variable> m_Live_Data_Energy_Change;

    void InitAwake() override;

    static void Save_Key_Main_Data(Key_Main_Data key, const std::string& data);
    static void Save_Key_Main_Data(const std::string& key, const std::string& data);
    static std::string Get_Key_Main_Data(Key_Main_Data key, const std::string& data_Default);

    static bool Get_Status_Setting(Type_Setting type);
    static void Set_Status_Setting(Type_Setting type, bool is_On);

    static int Get_Sum_Money(Type_Money type);
    static void Set_Sum_Money(Type_Money type, int value);
    static void Increase_Money(Type_Money type, int value, bool isNotify);
    static void Decrease_Money(Type_Money type, int value, bool isNotify);
    void Notify_Data_Money_Change(Type_Money type);

    static void Set_Current_Level(Type_Map type_Map, int level);
    static int Get_Current_Level(Type_Map type_Map);
    static void Increase_Total_Level_And_Die();
    static void Set_Total_Level_And_Die(int value);
    static int Get_Total_Level_And_Die();

    static void Increase_Type_Map();
    // Writes the current world (and ends a run-only choice, below).
    static void Set_Curr_Type_Map(Type_Map type_Map);
    // The run-only world while one is chosen, otherwise the stored one.
    static Type_Map Get_Curr_Type_Map();
    // A current world for this run only (the command line's --world): read back by
    // Get_Curr_Type_Map but never stored, so the next run starts where the saved state says.
    // The run's own progress (finishing a world) is stored as usual. nullopt ends the choice.
    static void Set_Run_Type_Map(std::optional<Type_Map> type_Map);
    static void Increase_Index_World();
    static void Set_Curr_Index_World(int value);
    static int Get_Curr_Index_World();
    static void Set_Unlock_World(Type_Map type_Map, bool is_Unlock);
    static bool Get_Unlock_World(Type_Map type_Map);

    static void Set_Time_Break(int time);
    static int Get_Time_Break();
    static void Set_Current_Language(const std::string& language);
    static std::string Get_Current_Language();
    static void Set_Is_Complete_Tutorial(bool is_Complete);
    static bool Get_Is_Complete_Tutorial();

private:
    static inline std::optional<Type_Map> s_Run_Type_Map;
};
