/*
 * Splits a time point into whole seconds and milliseconds, breaks the seconds down as UTC and
 * prints both through a pattern, which is all the two public formats differ in.
 */
#include "Engine/Services/UtcClock.h"

#include <cstdio>
#include <ctime>

namespace Engine {
namespace {

std::string Format(UtcClock::TimePoint time, const char* pattern) {
    using namespace std::chrono;
    const auto sinceEpoch = time.time_since_epoch();
    auto seconds = duration_cast<std::chrono::seconds>(sinceEpoch);
    auto millis = duration_cast<milliseconds>(sinceEpoch - seconds).count();
    // The cast to seconds truncates towards zero, so 1 ms before the epoch gives 0 s and -1 ms;
    // borrowing makes it -1 s and 999 ms, printed as 23:59:59.999.
    if (millis < 0) { // before 1970: borrow a second
        millis += 1000;
        seconds -= std::chrono::seconds(1);
    }
    const std::time_t whole = static_cast<std::time_t>(seconds.count());
    std::tm parts{};
    gmtime_r(&whole, &parts);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                  parts.tm_hour, parts.tm_min, parts.tm_sec, static_cast<int>(millis));
    return buffer;
}

} // namespace

std::string UtcClock::FormatMilliseconds(TimePoint time) { return Format(time, "%04d-%02d-%02d %02d:%02d:%02d.%03d"); }

std::string UtcClock::FormatIso8601(TimePoint time) { return Format(time, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ"); }

} // namespace Engine
