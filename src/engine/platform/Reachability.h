#pragma once
#include <optional>

#include "engine/runtime/Subsystem.h"

namespace engine {

// Whether the internet may be reachable: true when any interface other than loopback is up and
// running with an address (in the browser: navigator.onLine). It never probes a server. --offline and tests force an answer.
class Reachability : public Subsystem {
public:
    Reachability() = default;
    // forced_offline: report unreachable for the whole run (--offline).
    explicit Reachability(bool forced_offline);

    static Reachability& current();

    bool internet_reachable() const;
    // nullopt goes back to the real check.
    void set_forced(std::optional<bool> reachable) { forced_ = reachable; }
    std::optional<bool> forced() const { return forced_; }

    // The real check, without any forcing (true when the interfaces cannot be listed).
    static bool any_interface_up();

private:
    std::optional<bool> forced_;
};

}  // namespace engine
