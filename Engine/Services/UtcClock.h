#pragma once
// Wall-clock time stamps in UTC, as log lines, event rows and reports write them.
#include <chrono>
#include <string>

namespace Engine {

class UtcClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    // "yyyy-MM-dd HH:mm:ss.fff" in UTC.
    [[nodiscard]] static std::string FormatMilliseconds(TimePoint time);
    // "yyyy-MM-ddTHH:mm:ss.fffZ" in UTC (ISO 8601, for stored rows and reports).
    [[nodiscard]] static std::string FormatIso8601(TimePoint time);
    [[nodiscard]] static TimePoint Now() { return std::chrono::system_clock::now(); }
};

} // namespace Engine
