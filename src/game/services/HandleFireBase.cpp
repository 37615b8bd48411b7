/*
 * Holds the one analytics object of the run and forwards events to the engine's service. awake()
 * settles which copy stays, start() lets that copy check the service and switch collection on, and
 * on_destroy() releases it. The static senders need no instance: they look up the current service
 * on each call and skip the sending when there is none.
 */
#include "game/services/HandleFireBase.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "game/foundation/Managers.h"
#include "game/foundation/RootManager.h"
#include "game/services/Firebase_Event.h"

void HandleFireBase::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<HandleFireBase>("HandleFireBase");
}


void HandleFireBase::awake() {
    if (!Instance) {
        scene().dont_destroy_on_load(game_object());
        Instance = engine::Ref<HandleFireBase>(this);
    } else if (Instance.get() != this) {
        // A later copy, for instance from a scene loaded again, removes its whole game object, not
        // just this component.
        scene().destroy(&game_object());
    }
}

void HandleFireBase::start() {
    // A copy that lost in awake() must not set up the service a second time.
    if (Instance.get() != this) return;
    engine::Analytics* analytics = engine::Analytics::current();
    if (!analytics) {
        engine::Log::error("analytics: no analytics service was added; events are not recorded");
        return;
    }
    engine::Ref<HandleFireBase> self(this);
    // The answer arrives through a callback, so both this object and the service are looked up
    // again inside it before use.
    analytics->check_dependencies([self](engine::Analytics::Readiness status) {
        if (!self) return;
        self->dependencyStatus = status;
        engine::Log::info("analytics: ", engine::Analytics::name_of(status));
        engine::Analytics* a = engine::Analytics::current();
        if (status == engine::Analytics::Readiness::Available && a) {
            a->set_collection_enabled(true);
            a->set_user_property(engine::Analytics::kUserPropertySignUpMethod, "Google");
        } else {
            engine::Log::error(std::string("analytics: the service is not ready: ") + engine::Analytics::name_of(status));
        }
    });
}

// The run is ending: the service lets go of what it holds.
void HandleFireBase::on_destroy() {
    // A duplicate being destroyed must not clear Instance or release the service that the
    // surviving copy still uses.
    if (Instance.get() != this) return;
    Instance = nullptr;
    if (engine::Analytics* a = engine::Analytics::current()) a->release();
}

std::string HandleFireBase::GetStringWithVerApp(const std::string& content) {
    RootManager* root = Managers::Optional<RootManager>();
    // Same shape as the normal prefix, with 1 standing in for the version when there is no root
    // object.
    if (!root) return "V_1_" + content;
    return "V_" + root->VERSION + "_" + content;
}

std::string HandleFireBase::Log_Event_With_String(const std::string& eventName) {
    // The prefix goes on before the clean-up, so blanks and lower case in the version are
    // converted too: version "1.2b" and "first play" give "V_1.2B_FIRST_PLAY".
    const std::string name = Firebase_Event::Upper_With_Underscores(GetStringWithVerApp(eventName));
    if (engine::Analytics* a = engine::Analytics::current()) a->log_event(name);
    // Logged and returned even when there is no service to send it to.
    engine::Log::info(name);
    return name;
}

void HandleFireBase::Log_Event_Play_Total(int level) {
    // Levels count from 0 here and from 1 in the name: level 0 is sent as 001.
    Log_Event_With_String("LEVEL_PLAY_TOTAL_" + Firebase_Event::Format_Level(level + 1));
}
void HandleFireBase::Log_Event_Win_Total(int level) {
    Log_Event_With_String("LEVEL_WIN_TOTAL_" + Firebase_Event::Format_Level(level + 1));
}
void HandleFireBase::Log_Event_Fail_Total(int level) {
    Log_Event_With_String("LEVEL_FAIL_TOTAL_" + Firebase_Event::Format_Level(level + 1));
}

void HandleFireBase::LogEventWithString(const std::string& eventName) {
    if (RootManager::Is_Ad_Free_Build()) return;
    // Unlike Log_Event_With_String, this adds no version prefix and leaves case and blanks alone.
    if (engine::Analytics* a = engine::Analytics::current()) a->log_event(eventName);
}

void HandleFireBase::LogLevelStart(int level) {
    if (RootManager::Is_Ad_Free_Build()) return;
    // The level goes out as a parameter exactly as given, without the + 1 used in event names.
    if (engine::Analytics* a = engine::Analytics::current())
        a->log_event(engine::Analytics::kEventLevelStart, engine::Analytics::kParameterLevel, level);
}

void HandleFireBase::LogLevelEnd(int level) {
    if (RootManager::Is_Ad_Free_Build()) return;
    if (engine::Analytics* a = engine::Analytics::current())
        a->log_event(engine::Analytics::kEventLevelUp, engine::Analytics::kParameterLevel, level);
}
