#pragma once
#include <memory>

#include "engine/runtime/Engine.h"

namespace engine {

// The running engine's service of type T; one with default settings is added to the engine when it
// has none, so every engine (every test case) starts from a clean service. Without any engine a
// process-wide default serves.
template <class T>
T& platform_service() {
    if (Engine* e = Engine::current_or_null()) {
        if (T* t = e->get<T>()) return *t;
        return e->add<T>();
    }
    static T fallback;
    return fallback;
}

}  // namespace engine
