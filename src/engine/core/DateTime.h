#pragma once
#include <cstdint>

namespace engine {

// A calendar reading without time-zone conversion: the game counts stamps from the reading as it
// stands (a local reading gives local counts, a UTC one UTC counts).
struct DateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool utc = false;

    static DateTime now_local();
    static DateTime now_utc();
    // Seconds from 1970-01-01 00:00:00 of this reading (proleptic Gregorian calendar).
    std::int64_t seconds_since_epoch() const;
    static DateTime from_seconds_since_epoch(std::int64_t seconds, bool utc = true);
};

}  // namespace engine
