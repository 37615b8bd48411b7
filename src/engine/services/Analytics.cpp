/*
 * Turns user properties and events into JSON records for the sink's write(), and holds readiness
 * checks until the next input step answers them.
 */
#include "engine/services/Analytics.h"

#include "engine/runtime/Engine.h"

namespace engine {

const char* Analytics::name_of(Readiness r) {
    switch (r) {
        case Readiness::Available: return "Available";
        case Readiness::UnavailableMissing: return "UnavailableMissing";
        case Readiness::UnavailableOther: break;
    }
    return "UnavailableOther";
}

Analytics* Analytics::current() {
    Engine* e = Engine::current_or_null();
    return e ? e->get<Analytics>() : nullptr;
}

void Analytics::check_dependencies(std::function<void(Readiness)> done) { checks_.push_back(std::move(done)); }

void Analytics::input_step() {
    if (checks_.empty()) return;
    // The queue is emptied before the callbacks run, so a check asked for by one of them waits for
    // the next step.
    auto checks = std::move(checks_);
    checks_.clear();
    const Readiness r = readiness();
    for (auto& fn : checks)
        if (fn) fn(r);
}

void Analytics::set_user_property(const std::string& name, const std::string& value) {
    record({{"user_property", name}, {"value", value}});
}

void Analytics::log_event(const std::string& name) { record({{"event", name}}); }

void Analytics::log_event(const std::string& name, const std::string& parameter, std::int64_t value) {
    // log_event("level_up", "level", 3) gives {"event": "level_up", "params": {"level": 3}}.
    record({{"event", name}, {"params", {{parameter, value}}}});
}

void Analytics::record(nlohmann::json r) {
    // With collection off the record is dropped, not kept for later.
    if (collecting_) write(r);
}

}  // namespace engine
