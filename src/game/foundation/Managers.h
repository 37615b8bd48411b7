#pragma once
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"

// Reaching a manager through its static Instance when it may be absent.
//
//     if (Map_Manager* maps = Managers::Required<Map_Manager>("the race has no world")) ...
//     if (Time_Break_Manager* t = Managers::Optional<Time_Break_Manager>()) t->Pause_Time_Break();
//
// Required: a manager the game needs (the race controller, the world manager, the catalogue...).
// When it is absent, one error line names it and what is skipped, the first time in the run (not
// every frame), and the caller gets null and takes its fallback.
// Optional: a manager the game runs without (the time break, the gameplay canvas, the root object,
// the advertising scheduler, the sound controller): absent, one debug line the first time.
class Managers {
public:
    template <class T>
    static T* Required(std::string_view what_is_skipped) {
        if (T* t = T::Instance.get()) return t;
        Report<T>(true, what_is_skipped);
        return nullptr;
    }

    template <class T>
    static T* Optional() {
        if (T* t = T::Instance.get()) return t;
        Report<T>(false, {});
        return nullptr;
    }

    // The class name of T as written in the code ("Map_Manager").
    static std::string Name_Of(const std::type_info& type);

private:
    template <class T>
    static void Report(bool required, std::string_view what) {
        const std::string name = Name_Of(typeid(T));
        engine::Engine* e = engine::Engine::current_or_null();
        if (e && !e->first_time("missing manager " + name)) return;
        if (required)
            engine::Log::error("no " + name + " in the scene: " + std::string(what) + " (said once)");
        else
            engine::Log::info("no ", name, " in the scene; going on without it (said once)");
    }
};
