#include "engine/core/ClockHold.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Trace.h"

namespace engine {

ClockHold::ClockHold(std::string name) : name_(std::move(name)) {}

ClockHold::~ClockHold() { release(); }

void ClockHold::take() {
    if (held()) return;
    std::shared_ptr<detail::ClockHolds> holds = Time::holds();
    if (!holds) return;
    holds->taken.push_back(this);
    holds_ = holds;
    Trace::event("clock_hold", {{"name", name_}, {"held", true}, {"holds", holds->taken.size()}});
}

void ClockHold::release() {
    std::shared_ptr<detail::ClockHolds> holds = holds_.lock();
    holds_.reset();
    if (!holds) return;
    std::erase(holds->taken, this);
    // Only the run the hold was taken in hears of it (its engine may not be the current one).
    if (Time::holds() == holds)
        Trace::event("clock_hold", {{"name", name_}, {"held", false}, {"holds", holds->taken.size()}});
}

}  // namespace engine
