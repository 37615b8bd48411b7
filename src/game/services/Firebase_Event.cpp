/*
 * Builds the game flow's analytics names and passes them to HandleFireBase. The play, win and fail
 * calls go through Log_Pair, which sends a total event and then an online or offline one with the
 * same world and level suffix. Log_Event_With_String is the common exit: it normalises the name,
 * stops in the ad-free build and traces what was sent.
 */
#include "game/services/Firebase_Event.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

#include "engine/platform/Reachability.h"
#include "game/foundation/DataSaved.h"
#include "game/foundation/RootManager.h"
#include "game/services/HandleFireBase.h"

namespace {
// Carrier data or a local network both count as online.
bool Is_Online() { return engine::Reachability::current().internet_reachable(); }
}  // namespace

void Firebase_Event::Log_Event_With_String(const std::string& eventName) {
    try {
        const std::string name = Upper_With_Underscores(eventName);
        if (RootManager::Is_Ad_Free_Build()) return;
        // The returned name carries the version prefix, so the trace holds both the composed and
        // the final form.
        const std::string sent = HandleFireBase::Log_Event_With_String(name);
        engine::Trace::event("analytics", {{"name", name}, {"sent", sent}});
    } catch (const std::exception& e) {
        engine::Log::error(std::string("analytics: sending ") + eventName + " failed: " + e.what());
    }
}

std::string Firebase_Event::Upper_With_Underscores(std::string name) {
    std::replace(name.begin(), name.end(), ' ', '_');
    // The unsigned char parameter matters: std::toupper is undefined for negative char values
    // other than EOF.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

std::string Firebase_Event::Format_Level(int level) {
    char buf[32];
    // The sign is written apart because %03d counts it in the width: -5 gives "-005" here, not
    // "-05". 7 gives "007" and 1234 stays "1234".
    if (level < 0) std::snprintf(buf, sizeof buf, "-%03d", -level);
    else std::snprintf(buf, sizeof buf, "%03d", level);
    return buf;
}

std::string Firebase_Event::World_Level_Suffix() {
    const auto world = DataSaved::Get_Curr_Type_Map();
    const int level = DataSaved::Get_Current_Level(world);
    // World value 2 with current level 0 gives "2_001".
    return std::to_string(static_cast<int>(world)) + "_" + Format_Level(level + 1);
}

namespace {
void Log_Pair(const std::string& total, const std::string& online, const std::string& offline) {
    const std::string suffix = Firebase_Event::World_Level_Suffix();
    Firebase_Event::Log_Event_With_String(total + suffix);
    Firebase_Event::Log_Event_With_String((Is_Online() ? online : offline) + suffix);
}
}  // namespace

void Firebase_Event::Log_Event_Play_Total() { Log_Pair("TOTAL_PLAY_", "PLAY_", "OFFLINE_PLAY_"); }
void Firebase_Event::Log_Event_Win_Total() { Log_Pair("TOTAL_WIN_", "WIN_", "OFFLINE_WIN_"); }
// The mixed case does not survive: Log_Event_With_String turns "Die_" into "DIE_".
void Firebase_Event::Log_Event_Fail_Total() { Log_Pair("TOTAL_Die_", "Die_", "OFFLINE_Die_"); }

void Firebase_Event::Log_Event_First_Play_Total() {
    Log_Event_With_String("FIRST_PLAY");
    if (!Is_Online()) Log_Event_With_String("FIRST_PLAY_OFFLINE");
}
