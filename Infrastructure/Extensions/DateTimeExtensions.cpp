/*
 * Splits a time point into calendar fields, once as the clock's own days and once through the C
 * library's local time, and passes both to one shared formatter so that the two texts have the
 * same layout.
 */
#include "Infrastructure/Extensions/DateTimeExtensions.h"

#include <cstdio>
#include <ctime>

namespace Hollowpine::Infrastructure {
namespace {
std::string Format(long long year, unsigned month, unsigned day, long long hours, long long minutes,
                   long long seconds, long long milliseconds) {
    char buffer[160]; // room for any value of the fields, so nothing is ever cut
    std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02u %02lld:%02lld:%02lld.%03lld", year, month, day, hours,
                  minutes, seconds, milliseconds);
    return buffer;
}
} // namespace

std::string DateTimeExtensions::ToISOString(std::chrono::sys_time<std::chrono::milliseconds> dateTime) {
    using namespace std::chrono;
    // Rounds down rather than toward zero, so the time of day is never negative: one millisecond
    // before the epoch gives 1969-12-31 23:59:59.999.
    const auto dayPoint = floor<days>(dateTime);
    const year_month_day date{dayPoint};
    const hh_mm_ss<milliseconds> time{dateTime - dayPoint};
    return Format(static_cast<int>(date.year()), static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  time.hours().count(), time.minutes().count(), time.seconds().count(), time.subseconds().count());
}

std::string DateTimeExtensions::ToISOStringLocal(std::chrono::system_clock::time_point dateTime) {
    using namespace std::chrono;
    const std::time_t seconds = system_clock::to_time_t(dateTime);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto milliseconds =
        duration_cast<std::chrono::milliseconds>(dateTime - floor<std::chrono::seconds>(dateTime)).count();
    // std::tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 is written as
    // 2024-01.
    return Format(local.tm_year + 1900LL, static_cast<unsigned>(local.tm_mon + 1), static_cast<unsigned>(local.tm_mday),
                  local.tm_hour, local.tm_min, local.tm_sec, milliseconds);
}

} // namespace Hollowpine::Infrastructure
