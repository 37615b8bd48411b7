#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ClockHold;

namespace detail {
// The holds taken on one run's game clock, in the order they were taken.
struct ClockHolds {
    std::vector<const ClockHold*> taken;
};
}  // namespace detail

// A named hold on the game clock, one per owner (the pause screen, the ad-loading overlay, a
// full-screen ad). While any hold of the run is taken the game clock stands still; the scale set
// with Time::set_time_scale comes back only when the last one is released, whatever the order.
// So one owner giving the clock back can never start the race under another's open screen.
//
// Taking a taken hold or releasing a free one does nothing; a hold is released when it is
// destroyed, so an owner that goes away never leaves the clock stopped. A hold remembers the run
// it was taken in: releasing it after that engine has gone, or while another engine runs, touches
// no other run's clock. Taking one needs a running engine (without one a debug build stops and a
// release build takes nothing). Each change is the trace's `clock_hold` event.
class ClockHold {
public:
    explicit ClockHold(std::string name);
    ~ClockHold();
    ClockHold(const ClockHold&) = delete;
    ClockHold& operator=(const ClockHold&) = delete;

    void take();
    void release();
    bool held() const { return !holds_.expired(); }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    std::weak_ptr<detail::ClockHolds> holds_;  // the run's list while taken; empty when free
};

}  // namespace engine
