#pragma once
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/runtime/Subsystem.h"

namespace engine {

// The analytics service the game reports to, with what a phone analytics SDK offers: a
// readiness check, a collection switch, user properties and named events with an optional
// integer parameter. A sink decides where the records go (a JSON-lines file on the desktop,
// memory in tests, the vendor's SDK on a phone).
//
// Every record is one JSON object: {"event": NAME} with "params" when the event has one, or
// {"user_property": NAME, "value": VALUE}. Sinks may add their own fields (a time stamp).
class Analytics : public Subsystem {
public:
    enum class Readiness {
        Available,
        UnavailableMissing,  // the service cannot be reached at all
        UnavailableOther,    // anything else; the initial state
    };
    static const char* name_of(Readiness r);

    // The standard names the phone SDKs share.
    static constexpr const char* kEventLevelStart = "level_start";
    static constexpr const char* kEventLevelUp = "level_up";
    static constexpr const char* kParameterLevel = "level";
    static constexpr const char* kUserPropertySignUpMethod = "sign_up_method";

    // The running engine's service, or null when it has none.
    static Analytics* current();

    // Answers on the main thread in a later frame (the input step).
    void check_dependencies(std::function<void(Readiness)> done);
    void set_collection_enabled(bool on) { collecting_ = on; }
    bool collection_enabled() const { return collecting_; }
    void set_user_property(const std::string& name, const std::string& value);
    void log_event(const std::string& name);
    void log_event(const std::string& name, const std::string& parameter, std::int64_t value);
    // The application is quitting: the sink lets go of what it holds.
    virtual void release() {}

    void input_step() override;

protected:
    virtual Readiness readiness() const { return Readiness::Available; }
    virtual void write(const nlohmann::json& record) = 0;

private:
    void record(nlohmann::json r);

    bool collecting_ = true;
    std::vector<std::function<void(Readiness)>> checks_;
};

}  // namespace engine
