#pragma once
#include <cstdint>

#include "engine/runtime/Subsystem.h"

namespace app {

// The run's health in the trace, for long unattended runs (scripts/soak.sh): every kEveryFrames
// frames (a minute of game time) a "stats" event with the scene's object count, the process's
// resident memory and the current world. Silent while no trace is written.
class RunStats : public engine::Subsystem {
public:
    static constexpr std::int64_t kEveryFrames = 3600;
    void end_frame() override;
    // Resident memory of this process in KiB (0 where the system does not say).
    static long resident_kib();
};

}  // namespace app
