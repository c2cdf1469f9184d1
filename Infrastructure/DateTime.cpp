/*
 * Converts between ticks and calendar fields, reads the system clock, and writes and parses
 * round-trip text. Dates go through std::chrono day counts from year 1, while the time of day is
 * plain division of the ticks; local offsets come from the machine's time zone. Results of clock
 * reads, tick arithmetic and parsing pass through the ticks constructor, so its range check holds
 * for them too. UTC and unspecified values come back from their text unchanged, but text with an
 * offset is converted to the local time of the machine that reads it.
 */
#include "Infrastructure/DateTime.h"

#include "Engine/Core/Exceptions.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace Hollowpine::Infrastructure {
namespace {

using namespace std::chrono;

// Days from 0001-01-01 to the date (proleptic Gregorian).
std::int64_t DaysFromCivil(int year, int month, int day) {
    const sys_days date = year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
    const sys_days first = year_month_day{std::chrono::year{1}, January, std::chrono::day{1}};
    return (date - first).count();
}

year_month_day CivilFromTicks(std::int64_t ticks) {
    const sys_days first = year_month_day{std::chrono::year{1}, January, std::chrono::day{1}};
    // The integer division drops the time of day and leaves whole days since 0001-01-01.
    return year_month_day{first + days{ticks / DateTime::TicksPerDay}};
}

// Seconds that local time is ahead of UTC at a moment given in UTC seconds since 1970.
long LocalOffsetAtUtc(std::time_t utcSeconds) {
    std::tm local{};
    localtime_r(&utcSeconds, &local);
    return local.tm_gmtoff;
}

std::time_t UnixSeconds(std::int64_t ticks) {
    return static_cast<std::time_t>((ticks - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond);
}

// The offset of local time for a local wall-clock value.
long LocalOffsetAtLocal(std::int64_t localTicks) {
    // The offset depends on the UTC moment, which is not known yet, so the wall-clock value first
    // stands in for it. For 12:00 at +02:00, the first lookup reads 12:00 as UTC and finds two
    // hours; the second asks again at 10:00 UTC, the real moment, which matters when the clocks
    // change in between.
    const std::time_t asIfUtc = UnixSeconds(localTicks);
    return LocalOffsetAtUtc(asIfUtc - LocalOffsetAtUtc(asIfUtc));
}

// Reads exactly count digits, with no sign or space allowed. The position moves on only on
// success; value may hold a partial number after a failure.
bool ReadDigits(std::string_view text, std::size_t& at, int count, int& value) {
    if (at + static_cast<std::size_t>(count) > text.size()) return false;
    value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[at + static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    at += static_cast<std::size_t>(count);
    return true;
}

bool Expect(std::string_view text, std::size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

} // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > MaxTicks)
        throw Engine::ArgumentOutOfRangeException("ticks", "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : kind_(kind) {
    // The plain range checks come first, so that no negative month or day reaches the unsigned
    // casts. ok() then rejects days the month does not have, such as 2023-02-29.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        !year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                        std::chrono::day{static_cast<unsigned>(day)}}
             .ok())
        throw Engine::ArgumentOutOfRangeException("day", "Year, Month, and Day parameters describe an un-representable DateTime.");
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw Engine::ArgumentOutOfRangeException("hour", "Hour, Minute, and Second parameters describe an un-representable DateTime.");
    // 01:02:03 is 3723 seconds, or 37,230,000,000 ticks: more than 32 bits hold, hence the 64-bit
    // arithmetic.
    ticks_ = DaysFromCivil(year, month, day) * TicksPerDay +
             ((hour * 60LL + minute) * 60LL + second) * TicksPerSecond + millisecond * TicksPerMillisecond;
}

DateTime DateTime::UtcNow() {
    // One tick is 100 ns, so the nanosecond count is divided by 100 and anything finer is dropped.
    const auto now = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return DateTime(UnixEpochTicks + now / 100, DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    const DateTime utc = UtcNow();
    // The offset is looked up for this same moment, so daylight saving time is included when it
    // applies.
    const long offset = LocalOffsetAtUtc(UnixSeconds(utc.ticks_));
    return DateTime(utc.ticks_ + offset * TicksPerSecond, DateTimeKind::Local);
}

int DateTime::Year() const { return static_cast<int>(CivilFromTicks(ticks_).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CivilFromTicks(ticks_).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CivilFromTicks(ticks_).day())); }
// Each time field takes the remainder of the next larger unit and divides by its own. At 14:07:09
// the remainder of the hour is 429 seconds, which gives minute 7.
int DateTime::Hour() const { return static_cast<int>(ticks_ % TicksPerDay / (3600 * TicksPerSecond)); }
int DateTime::Minute() const { return static_cast<int>(ticks_ % (3600 * TicksPerSecond) / (60 * TicksPerSecond)); }
int DateTime::Second() const { return static_cast<int>(ticks_ % (60 * TicksPerSecond) / TicksPerSecond); }
int DateTime::Millisecond() const { return static_cast<int>(ticks_ % TicksPerSecond / TicksPerMillisecond); }

// The kind is kept; a sum outside the valid range throws from the constructor.
DateTime DateTime::AddTicks(std::int64_t ticks) const { return DateTime(ticks_ + ticks, kind_); }

DateTime DateTime::AddSeconds(double seconds) const {
    // Rounds to the nearest tick, since a floating-point product just below a whole number would
    // lose a tick if cut off.
    return AddTicks(static_cast<std::int64_t>(std::llround(seconds * static_cast<double>(TicksPerSecond))));
}

std::string DateTime::ToRoundTripString() const {
    char buffer[48];
    // Seven fraction digits are exactly one tick each at the last place, so no precision is lost
    // in the text.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", Year(), Month(), Day(), Hour(),
                  Minute(), Second(), static_cast<long long>(ticks_ % TicksPerSecond));
    std::string text = buffer;
    if (kind_ == DateTimeKind::Utc) {
        text += 'Z';
    } else if (kind_ == DateTimeKind::Local) {
        const long offset = LocalOffsetAtLocal(ticks_);
        // The sign is taken off before dividing and written separately: -5400 seconds gives 90
        // minutes and so "-01:30".
        const long minutes = (offset < 0 ? -offset : offset) / 60;
        std::snprintf(buffer, sizeof buffer, "%c%02ld:%02ld", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
        text += buffer;
    }
    return text;
}

// Reads strictly from left to right, with at as the shared position: date and time, then an
// optional fraction, then an optional suffix. A mismatch at any step gives nullopt.
std::optional<DateTime> DateTime::TryParseRoundTrip(std::string_view text) {
    std::size_t at = 0;
    int year, month, day, hour, minute, second;
    if (!ReadDigits(text, at, 4, year) || !Expect(text, at, '-') || !ReadDigits(text, at, 2, month) ||
        !Expect(text, at, '-') || !ReadDigits(text, at, 2, day) || !Expect(text, at, 'T') ||
        !ReadDigits(text, at, 2, hour) || !Expect(text, at, ':') || !ReadDigits(text, at, 2, minute) ||
        !Expect(text, at, ':') || !ReadDigits(text, at, 2, second))
        return std::nullopt;
    std::int64_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        int digits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            // An eighth digit would be finer than a tick, so the text is refused rather than
            // rounded.
            if (++digits > 7) return std::nullopt;
            fraction = fraction * 10 + (text[at++] - '0');
        }
        if (digits == 0) return std::nullopt;
        // Scales a short fraction up to ticks: ".5" is read as 5 and becomes 5,000,000, half a
        // second.
        for (; digits < 7; ++digits) fraction *= 10;
    }
    DateTimeKind kind = DateTimeKind::Unspecified;
    std::int64_t offsetTicks = 0;
    bool hasOffset = false;
    if (at < text.size() && text[at] == 'Z') {
        ++at;
        kind = DateTimeKind::Utc;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        const bool negative = text[at++] == '-';
        int offsetHours, offsetMinutes;
        if (!ReadDigits(text, at, 2, offsetHours) || !Expect(text, at, ':') || !ReadDigits(text, at, 2, offsetMinutes) ||
            offsetHours > 14 || offsetMinutes > 59)
            return std::nullopt;
        // The sign covers hours and minutes together: "-01:30" is minus 5400 seconds, not minus
        // one hour plus thirty minutes.
        offsetTicks = (offsetHours * 60LL + offsetMinutes) * 60LL * TicksPerSecond * (negative ? -1 : 1);
        hasOffset = true;
    }
    // Text left over after the suffix makes the whole input invalid.
    if (at != text.size()) return std::nullopt;
    try {
        // The digits were only checked as digits; this constructor rejects impossible dates and
        // times, and the catch below turns that into nullopt.
        DateTime value(year, month, day, hour, minute, second, 0, kind);
        // Added as ticks because the constructor takes milliseconds at the finest.
        std::int64_t ticks = value.ticks_ + fraction;
        if (hasOffset) {
            // The moment in UTC, then in the machine's local time.
            const std::int64_t utc = ticks - offsetTicks;
            // "12:00+02:00" is 10:00 UTC and becomes 11:00 on a machine at +01:00; the offset in
            // the text is not kept.
            ticks = utc + static_cast<std::int64_t>(LocalOffsetAtUtc(UnixSeconds(utc))) * TicksPerSecond;
            kind = DateTimeKind::Local;
        }
        // Checked again because the offsets can push a valid date past either end of the range.
        if (ticks < 0 || ticks > MaxTicks) return std::nullopt;
        return DateTime(ticks, kind);
    } catch (const Engine::ArgumentOutOfRangeException&) {
        return std::nullopt;
    }
}

DateTime DateTime::ParseRoundTrip(std::string_view text) {
    if (auto parsed = TryParseRoundTrip(text)) return *parsed;
    throw Engine::FormatException("String '" + std::string(text) + "' was not recognized as a valid DateTime.");
}

} // namespace Hollowpine::Infrastructure
