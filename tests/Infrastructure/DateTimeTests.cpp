/*
 * Checks a date and time value that counts ticks and carries a kind, mainly through its round-trip
 * text. Values are formatted and parsed back, and the tests then pin down calendar fields,
 * comparison, shorter fractions, offsets and refused input. The kind decides the end of the text:
 * Z for UTC, an offset for local time and nothing when unspecified. The offset test changes the
 * time zone of the whole process and puts it back afterwards.
 */
#include "Engine/Core/Exceptions.h"
#include "Infrastructure/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

using Hollowpine::Infrastructure::DateTime;
using Hollowpine::Infrastructure::DateTimeKind;

namespace {

struct RoundTripCase {
    const char* name;
    DateTime value;
    const char* text;
};

class DateTimeRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(DateTimeRoundTripTest, FormatsAndParsesBack) {
    const auto& param = GetParam();
    EXPECT_EQ(param.value.ToRoundTripString(), param.text);
    const DateTime parsed = DateTime::ParseRoundTrip(param.text);
    // Ticks and kind are compared separately because equality of two values ignores the kind and
    // would hide a lost one.
    EXPECT_EQ(parsed.Ticks(), param.value.Ticks());
    EXPECT_EQ(parsed.Kind(), param.value.Kind());
}

INSTANTIATE_TEST_SUITE_P(
    Values, DateTimeRoundTripTest,
    ::testing::Values(
        RoundTripCase{"Minimum", DateTime::MinValue(), "0001-01-01T00:00:00.0000000"},
        RoundTripCase{"UtcWithFraction", DateTime(2024, 3, 5, 14, 7, 9, 0, DateTimeKind::Utc).AddTicks(1234567),
                      "2024-03-05T14:07:09.1234567Z"},
        RoundTripCase{"LeapDay", DateTime(2024, 2, 29, 23, 59, 59, 999, DateTimeKind::Unspecified),
                      "2024-02-29T23:59:59.9990000"},
        RoundTripCase{"Maximum", DateTime(DateTime::MaxTicks, DateTimeKind::Utc), "9999-12-31T23:59:59.9999999Z"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DateTimeTest, UnixEpochHasItsKnownTickCount) {
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
}

TEST(DateTimeTest, CalendarFieldsReadBack) {
    const DateTime value(2023, 12, 31, 8, 30, 15, 250);
    EXPECT_EQ(value.Year(), 2023);
    EXPECT_EQ(value.Month(), 12);
    EXPECT_EQ(value.Day(), 31);
    EXPECT_EQ(value.Hour(), 8);
    EXPECT_EQ(value.Minute(), 30);
    EXPECT_EQ(value.Second(), 15);
    EXPECT_EQ(value.Millisecond(), 250);
}

TEST(DateTimeTest, EqualityIgnoresTheKind) {
    EXPECT_EQ(DateTime(5, DateTimeKind::Utc), DateTime(5, DateTimeKind::Local));
    EXPECT_NE(DateTime(5), DateTime(6));
    EXPECT_LT(DateTime(5), DateTime(6));
}

TEST(DateTimeTest, ShortFractionsAndNoFractionParse) {
    // The digits are read as a decimal fraction, so .5 is 500 milliseconds and not five ticks.
    EXPECT_EQ(DateTime::ParseRoundTrip("2024-03-05T14:07:09.5Z").Ticks(),
              DateTime(2024, 3, 5, 14, 7, 9, 500, DateTimeKind::Utc).Ticks());
    EXPECT_EQ(DateTime::ParseRoundTrip("2024-03-05T14:07:09").Ticks(), DateTime(2024, 3, 5, 14, 7, 9).Ticks());
}

TEST(DateTimeTest, OffsetTextParsesToTheSameMomentInLocalTime) {
    // A fixed zone makes the local result checkable.
    const char* previous = std::getenv("TZ");
    // The text is copied because setenv may invalidate the pointer that getenv returned. After
    // that the pointer serves only to tell whether the variable was set.
    const std::string saved = previous ? previous : "";
    setenv("TZ", "UTC", 1);
    // Makes the C library take up the changed variable.
    tzset();
    const DateTime parsed = DateTime::ParseRoundTrip("2024-03-05T14:07:09.0000000+02:00");
    EXPECT_EQ(parsed.Kind(), DateTimeKind::Local);
    // 14:07:09 at two hours ahead of UTC is 12:07:09 in UTC, which is the local zone here.
    EXPECT_EQ(parsed.Ticks(), DateTime(2024, 3, 5, 12, 7, 9).Ticks());
    // A local value prints its offset even when that is zero; the letter Z is left to the UTC
    // kind.
    EXPECT_EQ(parsed.ToRoundTripString(), "2024-03-05T12:07:09.0000000+00:00");
    if (previous) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

// The texts cover a missing time, month 13, 30 February, hour 24, eight fraction digits, a point
// without digits and trailing text. The trying form answers with no value where the other throws.
TEST(DateTimeTest, MalformedTextIsAFormatError) {
    for (const char* text : {"", "2024-03-05", "2024-13-05T00:00:00", "2024-02-30T00:00:00", "2024-03-05T24:00:00",
                             "2024-03-05T14:07:09.12345678", "2024-03-05T14:07:09.", "2024-03-05T14:07:09Zjunk",
                             "yesterday"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DateTime::TryParseRoundTrip(text).has_value());
        EXPECT_THROW((void)DateTime::ParseRoundTrip(text), Engine::FormatException);
    }
}

TEST(DateTimeTest, TicksOutOfRangeAreRefused) {
    EXPECT_THROW(DateTime(-1), Engine::ArgumentOutOfRangeException);
    // The highest tick count itself is valid, as the Maximum case above shows, so the refusal
    // begins one tick later.
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), Engine::ArgumentOutOfRangeException);
}

} // namespace
