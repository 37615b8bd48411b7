/*
 * Writes periodic run statistics to the trace, reading resident memory from Linux's /proc.
 */
#include "app/RunStats.h"

#include <unistd.h>

#include <fstream>

#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/runtime/Engine.h"
#include "game/foundation/DataSaved.h"

namespace app {

long RunStats::resident_kib() {
    // statm: total and resident size, in pages.
    std::ifstream statm("/proc/self/statm");
    long total = 0, resident = 0;
    // A missing or unreadable file gives 0.
    if (!(statm >> total >> resident)) return 0;
    // Pages to KiB: with 4096-byte pages the factor is 4, so 2500 pages are 10000 KiB.
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

void RunStats::end_frame() {
    if (!engine::Trace::enabled() || engine::Time::frame_count() % kEveryFrames != 0) return;
    engine::Trace::event("stats", {{"objects", engine::Engine::current().scene().object_count()},
                                   {"rss_kib", resident_kib()},
                                   {"world", static_cast<int>(DataSaved::Get_Curr_Type_Map())}});
}

}  // namespace app
