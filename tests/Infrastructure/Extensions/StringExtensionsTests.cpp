/*
 * Covers the text helpers (capitalising, splitting, removing spaces, e-mail validation, enum
 * parsing) and the two ISO-style time formatters. Most cases are plain input and output pairs,
 * while the refusal cases also check which exception type and message come out. Enum parsing needs
 * a name table per enum, which is supplied here for a small test enum. The local-time test changes
 * the TZ variable of the whole process and must put it back before it ends.
 */
#include "Infrastructure/Extensions/DateTimeExtensions.h"
#include "Infrastructure/Extensions/StringExtensions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace Hollowpine::Infrastructure {
enum class Fruit { Apple, Pear };
// ToEnum<Fruit> looks names up in this table. The specialization must be visible before the first
// use of ToEnum<Fruit>.
template <>
struct EnumNames<Fruit> {
    static constexpr std::array<std::pair<std::string_view, Fruit>, 2> Values{
        {{"Apple", Fruit::Apple}, {"Pear", Fruit::Pear}}};
};
} // namespace Hollowpine::Infrastructure

namespace Hollowpine::Tests {
namespace {

using Infrastructure::StringExtensions;

TEST(StringExtensions, FirstCharToUpperChangesOnlyTheFirstCharacter) {
    EXPECT_EQ(StringExtensions::FirstCharToUpper("hello world"), "Hello world");
    // An accented letter takes more than one byte in UTF-8, so the helper has to convert a whole
    // code point, not one char.
    EXPECT_EQ(StringExtensions::FirstCharToUpper("\u00e9t\u00e9"), "\u00c9t\u00e9");
    EXPECT_EQ(StringExtensions::FirstCharToUpper("\u0434\u0430"), "\u0414\u0430");
    EXPECT_EQ(StringExtensions::FirstCharToUpper("1abc"), "1abc");
}

TEST(StringExtensions, FirstCharToUpperRefusesNullAndEmpty) {
    try {
        (void)StringExtensions::FirstCharToUpper(static_cast<const char*>(nullptr));
        // Reached only when nothing was thrown; without it a helper that accepts null would pass.
        FAIL();
    } catch (const Engine::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "input");
    }
    // A default string_view is empty, and this overload reports that as an ArgumentException with
    // its own message, unlike the null pointer case above.
    try {
        (void)StringExtensions::FirstCharToUpper(std::string_view{});
        FAIL();
    } catch (const Engine::ArgumentException& error) {
        EXPECT_EQ(error.BareMessage(), "input cannot be empty");
    }
}

TEST(StringExtensions, SplitKeepsEmptyParts) {
    // The separator is the two-character text comma plus space, so the adjacent separators after b
    // yield one empty part.
    EXPECT_EQ(StringExtensions::Split("a, b, , c", ", "), (std::vector<std::string>{"a", "b", "", "c"}));
    // Empty input gives one empty part, not an empty list.
    EXPECT_EQ(StringExtensions::Split("", ","), (std::vector<std::string>{""}));
    EXPECT_EQ(StringExtensions::Split(",x,", ","), (std::vector<std::string>{"", "x", ""}));
}

TEST(StringExtensions, RemoveAllSpacesKeepsOtherWhiteSpace) {
    EXPECT_EQ(StringExtensions::RemoveAllSpaces(" 7 x 8 ! "), "7x8!");
    EXPECT_EQ(StringExtensions::RemoveAllSpaces("7\tx 8"), "7\tx8");
}

struct EmailCase {
    const char* text;
    bool valid;
};

class EmailValidation : public testing::TestWithParam<EmailCase> {};

TEST_P(EmailValidation, AcceptsOnlyAWholeAddress) {
    EXPECT_EQ(StringExtensions::IsValidEmail(GetParam().text), GetParam().valid) << GetParam().text;
}

// The table fixes the edges of the rule: a domain without a dot (a@b) passes, while a display
// name, a leading space or doubled dots on either side of the at sign fail.
INSTANTIATE_TEST_SUITE_P(Table, EmailValidation,
                         testing::Values(EmailCase{"parent@example.com", true}, EmailCase{"a.b+c@mail.example.org", true},
                                         EmailCase{"a@b", true}, EmailCase{"", false}, EmailCase{"no-at-sign", false},
                                         EmailCase{"@example.com", false}, EmailCase{"name@", false},
                                         EmailCase{"two words@example.com", false},
                                         EmailCase{"Parent <parent@example.com>", false},
                                         EmailCase{" parent@example.com", false}, EmailCase{"a..b@example.com", false},
                                         EmailCase{"a@example..com", false}));

TEST(StringExtensions, ToEnumIgnoresCaseAndRefusesUnknownNames) {
    EXPECT_EQ(StringExtensions::ToEnum<Infrastructure::Fruit>("pear"), Infrastructure::Fruit::Pear);
    EXPECT_EQ(StringExtensions::ToEnum<Infrastructure::Fruit>("APPLE"), Infrastructure::Fruit::Apple);
    EXPECT_THROW((void)StringExtensions::ToEnum<Infrastructure::Fruit>("Plum"), Engine::ArgumentException);
}

TEST(DateTimeExtensions, ToISOStringWritesMillisecondsWithFixedDigits) {
    using namespace std::chrono;
    const sys_days day = year{2024} / 3 / 5;
    // 42 milliseconds must come out as .042; without zero padding it would read as .42, ten times
    // as much.
    const auto time = day + hours{7} + minutes{4} + seconds{9} + milliseconds{42};
    EXPECT_EQ(Infrastructure::DateTimeExtensions::ToISOString(time), "2024-03-05 07:04:09.042");
}

TEST(DateTimeExtensions, ToISOStringLocalUsesTheLocalTimeZone) {
    using namespace std::chrono;
    const char* previous = std::getenv("TZ");
    // Copied into a string because the pointer from getenv may stop being valid once setenv
    // changes the variable.
    const std::string saved = previous ? previous : "";
    setenv("TZ", "UTC", 1);
    // Makes the C library reread TZ; setting the variable alone need not affect later local-time
    // conversions.
    tzset();
    const sys_days day = year{2023} / 12 / 31;
    // The sum has millisecond precision, so it is cast to the clock's own duration to form a
    // system_clock time point.
    const auto time = time_point_cast<system_clock::duration>(day + hours{23} + minutes{59} + milliseconds{5});
    EXPECT_EQ(Infrastructure::DateTimeExtensions::ToISOStringLocal(time), "2023-12-31 23:59:00.005");
    // An unset TZ is not the same as an empty one, so the two cases are restored differently.
    // EXPECT_EQ does not leave the test on failure, so this still runs after a mismatch.
    if (previous) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

} // namespace
} // namespace Hollowpine::Tests
