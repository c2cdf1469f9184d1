/*
 * Turns date-times into the stored text and back. Writing uses one fixed layout; reading tries
 * that layout first, then the round-trip form, and ends at the smallest date-time, so unreadable
 * text yields a value and not an error. The digit and separator helpers share one position that
 * moves forward through the text.
 */
#include "Multiplication/Player/SerializableDateTime.h"

#include <cstdio>
#include <optional>

namespace Hollowpine::Multiplication::Player {
namespace {

using Infrastructure::DateTime;

// Reads exactly count digits at `at`.
bool Digits(std::string_view text, std::size_t& at, std::size_t count, int& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    // The position moves only once every digit has passed; after a failure it stays put, though
    // value may already be partly filled.
    at += count;
    return true;
}

bool Literal(std::string_view text, std::size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

std::optional<DateTime> ParseGeneral(std::string_view text) {
    std::size_t at = 0;
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    // Checks run left to right and stop at the first mismatch. Widths are fixed, so "3/5/2024"
    // fails at its first slash, and the closing length test refuses trailing text.
    if (!Digits(text, at, 2, month) || !Literal(text, at, '/') || !Digits(text, at, 2, day) ||
        !Literal(text, at, '/') || !Digits(text, at, 4, year) || !Literal(text, at, ' ') ||
        !Digits(text, at, 2, hour) || !Literal(text, at, ':') || !Digits(text, at, 2, minute) ||
        !Literal(text, at, ':') || !Digits(text, at, 2, second) || at != text.size())
        return std::nullopt;
    try {
        return DateTime(year, month, day, hour, minute, second);
    } catch (const std::exception&) {
        return std::nullopt; // 02/30/2024 and the like
    }
}

} // namespace

SerializableDateTime SerializableDateTime::From(const DateTime& value) { return {Format(value)}; }

DateTime SerializableDateTime::ToDateTime() const { return Parse(_dateTime); }

std::string SerializableDateTime::Format(const DateTime& value) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", value.Month(), value.Day(), value.Year(),
                  value.Hour(), value.Minute(), value.Second());
    return text;
}

DateTime SerializableDateTime::Parse(std::string_view text) {
    if (auto general = ParseGeneral(text)) return *general;
    if (auto roundTrip = DateTime::TryParseRoundTrip(text)) return *roundTrip;
    return DateTime::MinValue();
}

} // namespace Hollowpine::Multiplication::Player
