/*
 * Checks how numbered placeholders are filled in, and how the set a text uses is listed.
 */
#include "Engine/Localization/StringFormat.h"

#include <gtest/gtest.h>

namespace Hollowpine::Tests {
namespace {

using namespace Engine::StringFormat;

TEST(StringFormat, FillsPlaceholdersInTheOrderTheTextUsesThem) {
    EXPECT_EQ(Format("{1} × {0} = {2}", {"3", "4", "12"}), "4 × 3 = 12");
    EXPECT_EQ(Format("{0}{0}", {"ab"}), "abab");
}

TEST(StringFormat, LeavesWhatIsNotAnArgumentAsWritten) {
    EXPECT_EQ(Format("{0} and {3}", {"a"}), "a and {3}");
    EXPECT_EQ(Format("{}, {x}, {-1}, {0", {"a"}), "{}, {x}, {-1}, {0");
    // Doubled braces are no escape: the inner {0} is filled and the outer pair stays.
    EXPECT_EQ(Format("{{0}}", {"a"}), "{a}");
    EXPECT_EQ(Format("", {"a"}), "");
}

TEST(StringFormat, ListsTheArgumentNumbersATextUses) {
    // A set, so the repeated {2} counts once and the order is ascending.
    EXPECT_EQ(Placeholders("{2} of {0}, again {2}"), (std::set<int>{0, 2}));
    EXPECT_TRUE(Placeholders("no {placeholders} {} here").empty());
    EXPECT_EQ(Describe({0, 2}), "{0}, {2}");
    EXPECT_EQ(Describe({}), "none");
}

} // namespace
} // namespace Hollowpine::Tests
