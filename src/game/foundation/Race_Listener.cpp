#include "game/foundation/Race_Listener.h"

#include <algorithm>
#include <vector>

#include "engine/core/Check.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Subsystem.h"

namespace {

// The engine's listeners, and the listener that passes every call on to them. Owned by the
// engine (a subsystem with no frame steps), so each run starts with none.
class Race_Broadcast final : public engine::Subsystem, public Race_Listener {
public:
    std::vector<Race_Listener*> listeners;

    void On_Runner_Died(Character_Controller& runner, Type_Effect effect, glm::vec3 effect_Pos) override {
        Each([&](Race_Listener& l) { l.On_Runner_Died(runner, effect, effect_Pos); });
    }
    void On_Player_Died() override {
        Each([](Race_Listener& l) { l.On_Player_Died(); });
    }
    void On_Player_Die_Follow_Up() override {
        Each([](Race_Listener& l) { l.On_Player_Die_Follow_Up(); });
    }
    void On_Player_Restarted(bool is_From_Player) override {
        Each([&](Race_Listener& l) { l.On_Player_Restarted(is_From_Player); });
    }
    void On_Player_Steering(bool is_Steering) override {
        Each([&](Race_Listener& l) { l.On_Player_Steering(is_Steering); });
    }
    void On_Level_Changed(int level, glm::vec3 effect_Pos) override {
        Each([&](Race_Listener& l) { l.On_Level_Changed(level, effect_Pos); });
    }
    void On_World_Finished() override {
        Each([](Race_Listener& l) { l.On_World_Finished(); });
    }
    void On_World_Loaded() override {
        Each([](Race_Listener& l) { l.On_World_Loaded(); });
    }

private:
    // Over a copy: a listener may install or uninstall others while it is called; one removed
    // meanwhile is not called.
    template <class Fn>
    void Each(Fn fn) {
        const std::vector<Race_Listener*> now = listeners;
        for (Race_Listener* l : now)
            if (std::find(listeners.begin(), listeners.end(), l) != listeners.end()) fn(*l);
    }
};

Race_Broadcast* broadcast_of_running_engine() {
    engine::Engine* e = engine::Engine::current_or_null();
    return e ? e->get<Race_Broadcast>() : nullptr;
}

}  // namespace

Race_Listener& Race_Listener::Current() {
    static Race_Listener none;  // no state: every method does nothing
    Race_Broadcast* b = broadcast_of_running_engine();
    return b ? static_cast<Race_Listener&>(*b) : none;
}

void Race_Listener::Install(Race_Listener* listener) {
    engine::Engine* e = engine::Engine::current_or_null();
    if (!OR_EXPECT(e != nullptr, "Race_Listener::Install: listeners install themselves when they wake, inside a running engine"))
        return;
    if (!listener) return;
    Race_Broadcast* b = e->get<Race_Broadcast>();
    if (!b) b = &e->add<Race_Broadcast>();
    if (std::find(b->listeners.begin(), b->listeners.end(), listener) == b->listeners.end()) b->listeners.push_back(listener);
}

void Race_Listener::Uninstall(const Race_Listener* listener) {
    if (Race_Broadcast* b = broadcast_of_running_engine()) std::erase(b->listeners, listener);
}
