#pragma once
#include <functional>
#include <string>

// The analytics calls of the game flow. Names are composed here; the sender (the analytics
// service object) registers itself with Set_Sender and is the one that adds the version prefix.
// While no sender is registered every call does nothing.
class Firebase_Event {
public:
    using Sender = std::function<void(const std::string& eventName)>;
    static void Set_Sender(Sender sender);
    static bool Has_Sender();

    // Blanks become "_", then upper case.
    static void Log_Event_With_String(const std::string& eventName);
    static void Log_Event_Play_Total();
    static void Log_Event_First_Play_Total();
    static void Log_Event_Win_Total();
    static void Log_Event_Fail_Total();

    // The level as it appears in event names: at least three digits, zero-padded.
    static std::string Format_Level(int level);
    // "W_LLL" of the current world and its current level + 1.
    static std::string World_Level_Suffix();
};
