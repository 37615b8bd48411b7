/*
 * Stores progress, settings and money through UtilGame. Settings and money are JSON objects held
 * in text slots: a change parses the slot, alters one member and writes the whole slot back. The
 * other values each have a key of their own. Reading a setting or a sum of money that is missing
 * also writes its default, so those getters can change the store. The current world may come from
 * s_Run_Type_Map, which is consulted before the stored number.
 */
#include "game/foundation/DataSaved.h"

#include <climits>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/foundation/UtilGame.h"

namespace {

using Slot = nlohmann::ordered_json;
// The value type a slot must hold throughout; one member of another type makes the whole slot
// unreadable.
enum class Slot_Values { Bools, Ints };

constexpr const char* kChild = "none";
constexpr const char* kFirstInstall = "First_Install_All";
constexpr const char* kCurrentLevel = "KEY_Current_Level_";
constexpr const char* kTotalLevelAndDie = "KEY_Total_Level_And_Die";
constexpr const char* kCurrTypeMap = "KEY_Curr_Type_Map";
constexpr const char* kIndexWorld = "KEY_Index_World";
constexpr const char* kUnlockWorld = "KEY_Unlock_World";
constexpr const char* kTimeBreak = "KEY_Time_Break";
constexpr const char* kCurrentLanguage = "Current_Language";
constexpr const char* kCompleteTutorial = "KEY_Is_Complete_Tutorial";
constexpr int kWorlds = static_cast<int>(Type_Map::Total);

// Amounts and counters saturate instead of wrapping round to nonsense.
int clamp_int(std::int64_t v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

std::string world_number(Type_Map t) { return std::to_string(static_cast<int>(t)); }

// Accepts "0", "12" and "-3"; refuses "", "-", "-0", "+5" and "007". Each number thus has a single
// spelling, the one std::to_string gives in member().
bool is_member_name(const std::string& name) {
    // Decimal integers as the writer produces them: no sign for zero, no leading zeros.
    std::size_t i = name.size() > 1 && name[0] == '-' ? 1 : 0;
    // Ten digits at most keep std::stoll from overflowing. 2147483648 still passes here and is
    // refused by the range test at the end.
    if (i == name.size() || name.size() - i > 10) return false;
    if (name[i] == '0' && name.size() - i > 1) return false;
    for (std::size_t k = i; k < name.size(); ++k)
        if (name[k] < '0' || name[k] > '9') return false;
    const long long v = std::stoll(name);
    return v >= INT_MIN && v <= INT_MAX && !(v == 0 && i == 1);
}

bool has_shape(const Slot& j, Slot_Values values) {
    if (!j.is_object()) return false;
    for (const auto& [name, value] : j.items()) {
        if (!is_member_name(name)) return false;
        if (values == Slot_Values::Bools && !value.is_boolean()) return false;
        if (values == Slot_Values::Ints) {
            if (!value.is_number_integer()) return false;
            // Unsigned values are compared as unsigned first: read as int64, 18446744073709551615
            // would turn into -1 and pass the range test.
            if (value.is_number_unsigned() ? value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)
                                           : (value.get<std::int64_t>() < INT_MIN || value.get<std::int64_t>() > INT_MAX))
                return false;
        }
    }
    return true;
}

// The same damaged text is reported once, not on every read.
void report_bad_slot(Key_Main_Data key, const std::string& text) {
    // Holds only the last reported text of each slot, so a slot that changes to other damaged text
    // is reported again.
    static std::map<int, std::string> reported;
    auto& last = reported[static_cast<int>(key)];
    if (last == text) return;
    last = text;
    const std::string shown = text.size() > 200 ? text.substr(0, 200) + "..." : text;
    engine::Log::error("saved state: slot \"" + Key_Main_Data_Name(key) +
                       "\" does not hold the expected JSON object, read as empty: " + shown);
}

// The result is an object in every case, so callers can search and assign without checks. Empty
// text counts as a new slot and is not reported. After damaged text, the next write replaces it
// with an object built from empty.
Slot read_slot(Key_Main_Data key, Slot_Values values) {
    const std::string text = DataSaved::Get_Key_Main_Data(key, "");
    if (text.empty()) return Slot::object();
    Slot j = Slot::parse(text, nullptr, false);
    if (has_shape(j, values)) return j;
    report_bad_slot(key, text);
    return Slot::object();
}

void write_slot(Key_Main_Data key, const Slot& j) { DataSaved::Save_Key_Main_Data(key, j.dump()); }

std::string member(int type) { return std::to_string(type); }

}  // namespace

// The flag is written only while its key is absent, so later runs leave it alone.
void DataSaved::InitAwake() {
    if (UtilGame::isHashkeyData(kFirstInstall, kChild)) return;
    UtilGame::SetDataBool(kFirstInstall, true, kChild);
}

void DataSaved::Save_Key_Main_Data(Key_Main_Data key, const std::string& data) {
    UtilGame::SetString(Key_Main_Data_Name(key), data);
}
void DataSaved::Save_Key_Main_Data(const std::string& key, const std::string& data) { UtilGame::SetString(key, data); }
std::string DataSaved::Get_Key_Main_Data(Key_Main_Data key, const std::string& data_Default) {
    return UtilGame::GetString(Key_Main_Data_Name(key), data_Default);
}

bool DataSaved::Get_Status_Setting(Type_Setting type) {
    Slot settings = read_slot(Key_Main_Data::Settings, Slot_Values::Bools);
    const std::string name = member(static_cast<int>(type));
    if (auto it = settings.find(name); it != settings.end()) return it->get<bool>();
    // Vibration starts off, other settings on. The default is stored at the first read, so
    // changing it here affects only saves that do not have the member yet.
    const bool fallback = type != Type_Setting::Vibration;
    settings[name] = fallback;
    write_slot(Key_Main_Data::Settings, settings);
    return fallback;
}

void DataSaved::Set_Status_Setting(Type_Setting type, bool is_On) {
    Slot settings = read_slot(Key_Main_Data::Settings, Slot_Values::Bools);
    settings[member(static_cast<int>(type))] = is_On;
    write_slot(Key_Main_Data::Settings, settings);
}

int DataSaved::Get_Sum_Money(Type_Money type) {
    Slot money = read_slot(Key_Main_Data::Money, Slot_Values::Ints);
    const std::string name = member(static_cast<int>(type));
    // has_shape has already refused non-integers and numbers outside the int range, so the typed
    // read cannot fail here.
    if (auto it = money.find(name); it != money.end()) return clamp_int(it->get<std::int64_t>());
    money[name] = 0;
    write_slot(Key_Main_Data::Money, money);
    return 0;
}

void DataSaved::Set_Sum_Money(Type_Money type, int value) {
    Slot money = read_slot(Key_Main_Data::Money, Slot_Values::Ints);
    money[member(static_cast<int>(type))] = value;
    write_slot(Key_Main_Data::Money, money);
}

// Zero and negative amounts are ignored: nothing is written and nobody is notified.
void DataSaved::Increase_Money(Type_Money type, int value, bool isNotify) {
    if (value <= 0) return;
    // The sum is formed in 64 bits so that it cannot overflow before clamping: 2147483647 plus 5
    // is stored as 2147483647.
    Set_Sum_Money(type, clamp_int(static_cast<std::int64_t>(Get_Sum_Money(type)) + value));
    // This method is static and may run without an instance; the money is saved either way and
    // only the notification is skipped.
    if (isNotify && Instance) Instance->Notify_Data_Money_Change(type);
}

// The balance stops at zero and a shortfall is not signalled: 30 minus 50 stores 0. A caller that
// must refuse a purchase has to compare with Get_Sum_Money first.
void DataSaved::Decrease_Money(Type_Money type, int value, bool isNotify) {
    const std::int64_t left = static_cast<std::int64_t>(Get_Sum_Money(type)) - value;
    Set_Sum_Money(type, left < 0 ? 0 : clamp_int(left));
    if (isNotify && Instance) Instance->Notify_Data_Money_Change(type);
}

void DataSaved::Notify_Data_Money_Change(Type_Money type) {
    Bool_Global_Variable* live = nullptr;
    switch (type) {
        case Type_Money::Coin: live = m_Live_Data_Coin_Change.get(); break;
        case Type_Money::Gem: live = m_Live_Data_Gem_Change.get(); break;
        case Type_Money::Energy: live = m_Live_Data_Energy_Change.get(); break;
    }
    // Stays null when the variable for this money type was not assigned, and then the change goes
    // unannounced.
    if (live) live->Value(true);
}

// Each call also raises the total counter by one, even when the level stays the same.
void DataSaved::Set_Current_Level(Type_Map type_Map, int level) {
    Increase_Total_Level_And_Die();
    UtilGame::SetDataInt(kCurrentLevel + world_number(type_Map), level, kChild);
}
int DataSaved::Get_Current_Level(Type_Map type_Map) {
    // -1 means no level is stored for this world, which keeps it apart from level 0.
    return UtilGame::GetDataInt(kCurrentLevel + world_number(type_Map), -1, kChild);
}

void DataSaved::Increase_Total_Level_And_Die() {
    Set_Total_Level_And_Die(clamp_int(static_cast<std::int64_t>(Get_Total_Level_And_Die()) + 1));
}
void DataSaved::Set_Total_Level_And_Die(int value) { UtilGame::SetDataInt(kTotalLevelAndDie, value, kChild); }
int DataSaved::Get_Total_Level_And_Die() { return UtilGame::GetDataInt(kTotalLevelAndDie, 0, kChild); }

// Finishes the current world: unlocks it, raises the world index and moves on. The world wraps
// from the last back to 0 while the index keeps rising. With a run-only world chosen, that world
// is the one finished, and its successor is stored.
void DataSaved::Increase_Type_Map() {
    const Type_Map world = Get_Curr_Type_Map();
    if (!Get_Unlock_World(world)) Set_Unlock_World(world, true);
    const int w = static_cast<int>(world);
    Increase_Index_World();
    Set_Curr_Type_Map(static_cast<Type_Map>((w + 1) % kWorlds));
}

void DataSaved::Set_Curr_Type_Map(Type_Map type_Map) {
    // Without this reset Get_Curr_Type_Map would go on returning the run-only world instead of the
    // one being set.
    s_Run_Type_Map.reset();
    UtilGame::SetDataInt(kCurrTypeMap, static_cast<int>(type_Map), kChild);
}
void DataSaved::Set_Run_Type_Map(std::optional<Type_Map> type_Map) { s_Run_Type_Map = type_Map; }
Type_Map DataSaved::Get_Curr_Type_Map() {
    if (s_Run_Type_Map) return *s_Run_Type_Map;
    // A negative stored number still names a world rather than an index before the first.
    const int v = UtilGame::GetDataInt(kCurrTypeMap, 0, kChild);
    // The remainder of a negative number is negative in C++, hence the added kWorlds: -1 becomes
    // kWorlds - 1, the last world.
    return static_cast<Type_Map>(((v % kWorlds) + kWorlds) % kWorlds);
}

void DataSaved::Increase_Index_World() {
    Set_Curr_Index_World(clamp_int(static_cast<std::int64_t>(Get_Curr_Index_World()) + 1));
}
void DataSaved::Set_Curr_Index_World(int value) { UtilGame::SetDataInt(kIndexWorld, value, kChild); }
int DataSaved::Get_Curr_Index_World() { return UtilGame::GetDataInt(kIndexWorld, 0, kChild); }

void DataSaved::Set_Unlock_World(Type_Map type_Map, bool is_Unlock) {
    UtilGame::SetDataBool(kUnlockWorld + world_number(type_Map), is_Unlock, kChild);
}
bool DataSaved::Get_Unlock_World(Type_Map type_Map) {
    return UtilGame::GetDataBool(kUnlockWorld + world_number(type_Map), false, kChild);
}

void DataSaved::Set_Time_Break(int time) { UtilGame::SetDataInt(kTimeBreak, time, kChild); }
int DataSaved::Get_Time_Break() { return UtilGame::GetDataInt(kTimeBreak, 60, kChild); }

void DataSaved::Set_Current_Language(const std::string& language) { UtilGame::SetString(kCurrentLanguage, language); }
std::string DataSaved::Get_Current_Language() { return UtilGame::GetString(kCurrentLanguage, "English"); }

void DataSaved::Set_Is_Complete_Tutorial(bool is_Complete) { UtilGame::SetBool(kCompleteTutorial, is_Complete); }
bool DataSaved::Get_Is_Complete_Tutorial() { return UtilGame::GetBool(kCompleteTutorial, false); }
