#pragma once
#include <string>

// The analytics calls of the game flow. Names are composed here and handed to HandleFireBase,
// which adds the version prefix; nothing is sent in the ad-free build. Every call reads the
// world, the level and the connectivity at the moment it is made; a failure on the way is logged
// and never reaches the caller.
class Firebase_Event {
public:
    // Blanks become "_", then upper case.
    static void Log_Event_With_String(const std::string& eventName);
    // "TOTAL_PLAY_" W "_" L, then "PLAY_" or "OFFLINE_PLAY_" W "_" L.
    static void Log_Event_Play_Total();
    // "FIRST_PLAY", then "FIRST_PLAY_OFFLINE" when offline.
    static void Log_Event_First_Play_Total();
    static void Log_Event_Win_Total();
    static void Log_Event_Fail_Total();

    // Blanks as "_", letters in upper case: the form of every event name.
    static std::string Upper_With_Underscores(std::string name);
    // The level as it appears in event names: at least three digits, zero-padded.
    static std::string Format_Level(int level);
    // "W_LLL" of the current world and its current level + 1.
    static std::string World_Level_Suffix();
};
