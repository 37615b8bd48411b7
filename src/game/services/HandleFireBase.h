#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/services/Analytics.h"

namespace engine {
class ComponentRegistry;
}

// The run-long analytics object: it starts the analytics service (the engine's Analytics) and
// sends events named with the version prefix "V_" + version + "_" ("V_1_" without a root object),
// upper case, blanks as "_". Events go to the service even when it reported itself not ready.
// Its single-instance rule is its own: the first copy survives scene loads, later ones go.
class HandleFireBase : public engine::Component {
public:
    static void Register_Type(engine::ComponentRegistry& registry);
    std::string type_name() const override { return "HandleFireBase"; }

    inline static engine::Ref<HandleFireBase> Instance;

    engine::Analytics::Readiness dependencyStatus = engine::Analytics::Readiness::UnavailableOther;

    // Sends the event; returns the name as sent.
    static std::string Log_Event_With_String(const std::string& eventName);
    static std::string GetStringWithVerApp(const std::string& content);
    // "LEVEL_PLAY_TOTAL_", "LEVEL_WIN_TOTAL_", "LEVEL_FAIL_TOTAL_" + level + 1 in three digits.
    static void Log_Event_Play_Total(int level);
    static void Log_Event_Win_Total(int level);
    static void Log_Event_Fail_Total(int level);

    // The name as it stands, and the service's standard level events; nothing in the ad-free build.
    void LogEventWithString(const std::string& eventName);
    void LogLevelStart(int level);
    void LogLevelEnd(int level);

protected:
    void awake() override;
    void start() override;
    void on_destroy() override;

private:
};
