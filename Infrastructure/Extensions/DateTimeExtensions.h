#pragma once
#include <chrono>
#include <string>

namespace Hollowpine::Infrastructure {

class DateTimeExtensions {
public:
    // "yyyy-MM-dd HH:mm:ss.fff" of the time's calendar fields, whatever the locale.
    [[nodiscard]] static std::string ToISOString(std::chrono::sys_time<std::chrono::milliseconds> dateTime);
    // The same for a clock time, written in the machine's local time zone.
    [[nodiscard]] static std::string ToISOStringLocal(std::chrono::system_clock::time_point dateTime);
};

} // namespace Hollowpine::Infrastructure
