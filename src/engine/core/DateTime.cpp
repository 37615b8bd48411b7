/*
 * Converts between calendar fields and a count of seconds, going through a day number relative to
 * 1970-01-01. The two day helpers are inverses and work in years that begin in March, grouped in
 * 400-year eras. The current readings come from the system clock and are broken down by the C
 * library, while the conversions are pure arithmetic and check no field ranges.
 */
#include "engine/core/DateTime.h"

#include <ctime>

namespace engine {
namespace {
// Days from 1970-01-01 to the given civil date (Howard Hinnant's algorithm).
std::int64_t days_from_civil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, so a leap day is the last day of
    // its year and shifts no other month.
    y -= m <= 2;
    // Rounds down for negative years too: -1 gives era -1 and yoe 399, which keeps yoe in 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civil_from_days(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t yy = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

DateTime from_tm(const std::tm& t, bool utc) {
    return DateTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, utc};
}
}  // namespace

DateTime DateTime::now_local() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return from_tm(t, false);
}

DateTime DateTime::now_utc() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    gmtime_r(&now, &t);
    return from_tm(t, true);
}

std::int64_t DateTime::seconds_since_epoch() const {
    const std::int64_t days = days_from_civil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return days * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::from_seconds_since_epoch(std::int64_t s, bool utc) {
    std::int64_t days = s / 86400;
    std::int64_t rem = s % 86400;
    // Division truncates toward zero, so a negative remainder borrows a day: -1 becomes day -1 and
    // 86399 seconds, which is 1969-12-31 23:59:59.
    if (rem < 0) {
        rem += 86400;
        --days;
    }
    DateTime dt;
    civil_from_days(days, dt.year, dt.month, dt.day);
    dt.hour = static_cast<int>(rem / 3600);
    dt.minute = static_cast<int>((rem % 3600) / 60);
    dt.second = static_cast<int>(rem % 60);
    dt.utc = utc;
    return dt;
}

}  // namespace engine
