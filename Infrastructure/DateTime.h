#pragma once
// A date and time as ticks of 100 ns since 0001-01-01 00:00:00, with a kind that
// says whether it is UTC, local time or unspecified. Persisted as round-trip text
// such as 2024-03-05T14:07:09.1234567Z (the suffix follows the kind: "Z" for UTC,
// the local offset such as +02:00 for local time, none for unspecified).
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Hollowpine::Infrastructure {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 864'000'000'000;
    // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    // Ticks of 1970-01-01 00:00:00.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    // The minimum date: year 1, January 1, 00:00:00, unspecified kind.
    constexpr DateTime() = default;
    // Ticks outside [0, MaxTicks] throw ArgumentOutOfRangeException ("ticks").
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Calendar fields; invalid fields throw ArgumentOutOfRangeException.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    [[nodiscard]] static constexpr DateTime MinValue() { return {}; }
    [[nodiscard]] static DateTime UtcNow();
    [[nodiscard]] static DateTime Now();

    [[nodiscard]] std::int64_t Ticks() const { return ticks_; }
    [[nodiscard]] DateTimeKind Kind() const { return kind_; }
    [[nodiscard]] int Year() const;
    [[nodiscard]] int Month() const;
    [[nodiscard]] int Day() const;
    [[nodiscard]] int Hour() const;
    [[nodiscard]] int Minute() const;
    [[nodiscard]] int Second() const;
    [[nodiscard]] int Millisecond() const;
    [[nodiscard]] DateTime AddTicks(std::int64_t ticks) const;
    [[nodiscard]] DateTime AddSeconds(double seconds) const;

    // The round-trip text ("o"): yyyy-MM-ddTHH:mm:ss.fffffff plus the kind's suffix.
    [[nodiscard]] std::string ToRoundTripString() const;
    // Reads round-trip text (1 to 7 fraction digits, or none). "Z" gives UTC; an
    // offset gives that moment in local time; no suffix gives unspecified.
    // Anything else throws FormatException.
    [[nodiscard]] static DateTime ParseRoundTrip(std::string_view text);
    [[nodiscard]] static std::optional<DateTime> TryParseRoundTrip(std::string_view text);

    // Compared by ticks alone, whatever the kinds.
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

} // namespace Hollowpine::Infrastructure
