/*
 * Finds the running engine's ad network and passes application state changes to registered
 * listeners.
 */
#include "engine/services/AdNetwork.h"

#include <algorithm>

#include "engine/runtime/Engine.h"

namespace engine {

AdNetwork* AdNetwork::current() {
    Engine* e = Engine::current_or_null();
    return e ? e->get<AdNetwork>() : nullptr;
}

int AdNetwork::add_app_state_listener(AppStateListener listener) {
    const int id = next_listener_++;
    app_listeners_.push_back({id, std::move(listener)});
    return id;
}

void AdNetwork::remove_app_state_listener(int id) {
    std::erase_if(app_listeners_, [id](const Listener& l) { return l.id == id; });
}

void AdNetwork::notify_app_state(AppState state) {
    // Going through a copy means a listener added during the round waits for the next one, and one
    // removed is still called in this round.
    const auto snapshot = app_listeners_;
    for (const auto& l : snapshot)
        if (l.fn) l.fn(state);
}

}  // namespace engine
