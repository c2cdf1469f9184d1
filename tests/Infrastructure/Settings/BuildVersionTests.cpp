/*
 * Checks that BuildVersion joins the first three parts of a bundle version with a separate build
 * number, and derives a single integer code from the four numbers. Malformed text must end in a
 * FormatException, not in a partly filled version. Equality is checked through the operators and
 * Equals.
 */
#include "Engine/Core/Exceptions.h"
#include "Infrastructure/Settings/BuildVersion.h"

#include <gtest/gtest.h>

#include <string>

using Hollowpine::Infrastructure::Settings::BuildVersion;

namespace {

struct ParseCase {
    const char* bundleVersion;
    const char* buildNumber;
    const char* text;
    int versionCode;
};

class BuildVersionParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(BuildVersionParseTest, ParsesTextAndVersionCode) {
    const auto& param = GetParam();
    const auto version = BuildVersion::Parse(param.bundleVersion, param.buildNumber);
    EXPECT_EQ(version.ToString(), param.text);
    EXPECT_EQ(version.VersionCode(), param.versionCode);
}

// The codes fit major * 1000000 + minor * 10000 + patch * 100 + build: 2.1.1 with build 9 gives
// 2000000 + 10000 + 100 + 9 = 2010109. In the second row the fourth part, 5, is dropped in favour
// of build number 9.
INSTANTIATE_TEST_SUITE_P(Versions, BuildVersionParseTest,
                         ::testing::Values(ParseCase{"2.1.1", "9", "2.1.1.9", 2010109},
                                           ParseCase{"2.1.1.5", "9", "2.1.1.9", 2010109},
                                           ParseCase{"10.0.3", "42", "10.0.3.42", 10000342},
                                           ParseCase{"0.0.0", "0", "0.0.0.0", 0}));

TEST(BuildVersionTest, PartsAfterTheThirdAreIgnored) {
    EXPECT_EQ(BuildVersion::Parse("2.1.1.5", "9"), BuildVersion::Parse("2.1.1", "9"));
}

// The pairs cover too few parts, empty text, a part that is no number, an empty middle part, and a
// build number that is a word or empty.
TEST(BuildVersionTest, MalformedInputFailsToParse) {
    const std::pair<const char*, const char*> cases[] = {
        {"2.1", "9"}, {"2", "9"}, {"", "9"}, {"2.x.1", "9"}, {"2..1", "9"}, {"2.1.1", "nine"}, {"2.1.1", ""}};
    for (const auto& [bundle, build] : cases) {
        // Names the failing pair, since all of them share one assertion.
        SCOPED_TRACE(std::string(bundle) + " / " + build);
        EXPECT_THROW((void)BuildVersion::Parse(bundle, build), Engine::FormatException);
    }
}

TEST(BuildVersionTest, EqualWhenAllFourNumbersAreEqual) {
    EXPECT_EQ(BuildVersion(2, 1, 1, 9), BuildVersion(2, 1, 1, 9));
    EXPECT_TRUE(BuildVersion(2, 1, 1, 9).Equals(BuildVersion(2, 1, 1, 9)));
    EXPECT_NE(BuildVersion(2, 1, 1, 9), BuildVersion(2, 1, 1, 8));
    EXPECT_NE(BuildVersion(2, 1, 1, 9), BuildVersion(2, 1, 2, 9));
    EXPECT_NE(BuildVersion(2, 1, 1, 9), BuildVersion(3, 1, 1, 9));
}

} // namespace
