#include "Engine/Text/RtlShaper.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/Text/Utf8.h"

namespace Engine {
namespace {

ShapedLine Shape(std::u32string_view text, TextDirection direction = TextDirection::RightToLeft, bool eastDigits = false) {
    return RtlShaper::ShapeLine(text, RtlShapeOptions{direction, eastDigits});
}

struct ShapeCase {
    const char* name;
    std::u32string logical;
    std::u32string visual;
};

class ArabicShaping : public testing::TestWithParam<ShapeCase> {};

TEST_P(ArabicShaping, GivesJoinedPresentationFormsInDrawingOrder) {
    EXPECT_EQ(Shape(GetParam().logical).visual, GetParam().visual);
}

INSTANTIATE_TEST_SUITE_P(
    Words, ArabicShaping,
    testing::Values(
        // beh yeh teh: initial, medial, final; drawn from the last letter on the left.
        ShapeCase{"Bayt", U"\u0628\u064A\u062A", U"\uFE96\uFEF4\uFE91"},
        // seen lam alef meem: lam joined on its right fuses with alef into the final
        // lam-alef ligature; the swallowed alef leaves no fill character behind.
        ShapeCase{"Salam", U"\u0633\u0644\u0627\u0645", U"\uFEE1\uFEFC\uFEB3"},
        // a lone lam-alef is the isolated ligature.
        ShapeCase{"LamAlef", U"\u0644\u0627", U"\uFEFB"},
        // alef does not join to the left, so the beh after it starts a new word form.
        ShapeCase{"AlefBreaksJoining", U"\u0627\u0628", U"\uFE8F\uFE8D"},
        // a single letter takes its isolated form.
        ShapeCase{"Isolated", U"\u0645", U"\uFEE1"}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST(RtlShaper, HebrewComesOutReversed) {
    // shin lamed vav final-mem
    EXPECT_EQ(Shape(U"\u05E9\u05DC\u05D5\u05DD").visual, U"\u05DD\u05D5\u05DC\u05E9");
}

TEST(RtlShaper, CombiningMarkStaysRightAfterItsBaseLetter) {
    // beh with fatha, then teh: the mark must follow the beh's glyph, not precede it.
    const ShapedLine line = Shape(U"\u0628\u064E\u062A");
    ASSERT_EQ(line.visual.size(), 3u);
    const auto beh = line.visual.find(U'\uFE91');
    const auto fatha = line.visual.find(U'\u064E');
    ASSERT_NE(beh, std::u32string::npos);
    ASSERT_NE(fatha, std::u32string::npos);
    EXPECT_EQ(fatha, beh + 1);
    EXPECT_EQ(line.visual.front(), U'\uFE96');
}

TEST(RtlShaper, HebrewPointsFollowTheirLetters) {
    // shin with qamats, lamed with holam: each point right after its letter.
    const ShapedLine line = Shape(U"\u05E9\u05B8\u05DC\u05B9");
    EXPECT_EQ(line.visual, U"\u05DC\u05B9\u05E9\u05B8");
}

TEST(RtlShaper, FillCharactersAreDropped) {
    const ShapedLine line = Shape(U"\u0628\uFEFF\u062A\u0644\u0627");
    EXPECT_EQ(line.visual.find(U'\uFEFF'), std::u32string::npos);
    EXPECT_EQ(line.visual.size(), line.logicalIndex.size());
}

TEST(RtlShaper, LatinInsideRightToLeftLineKeepsItsOrder) {
    const ShapedLine line = Shape(U"\u0628\u064A\u062A abc");
    EXPECT_EQ(line.visual, U"abc \uFE96\uFEF4\uFE91");
    EXPECT_TRUE(line.rightToLeft);
}

TEST(RtlShaper, WesternDigitsKeepTheirOrderInRightToLeftLine) {
    EXPECT_EQ(Shape(U"\u05D0 12").visual, U"12 \u05D0");
}

TEST(RtlShaper, EastArabicDigitsReplaceWesternOnesInOrder) {
    // Each number keeps its digit order; the equation itself reads right to left.
    EXPECT_EQ(Shape(U"\u0645 7\u00D78=56", TextDirection::RightToLeft, true).visual,
              U"\u0665\u0666=\u0668\u00D7\u0667 \uFEE1");
    EXPECT_EQ(RtlShaper::ReplaceWithEastArabicDigits(std::string_view("x 0123456789")),
              Utf8::Encode(U"x \u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669"));
}

TEST(RtlShaper, BracketsAreMirroredInRightToLeftRuns) {
    EXPECT_EQ(Shape(U"\u05D0(\u05D1)").visual, U"(\u05D1)\u05D0");
}

TEST(RtlShaper, AutoDirectionFollowsTheFirstStrongLetter) {
    EXPECT_TRUE(Shape(U"12 \u05D0 abc", TextDirection::Auto).rightToLeft);
    EXPECT_FALSE(Shape(U"abc \u05D0", TextDirection::Auto).rightToLeft);
    EXPECT_EQ(Shape(U"abc \u05D0\u05D1", TextDirection::Auto).visual, U"abc \u05D1\u05D0");
}

TEST(RtlShaper, LogicalIndexPointsBackToTheSourceLetter) {
    const std::u32string logical = U"\u05D0\u05D1\u05D2 xy";
    const ShapedLine line = Shape(logical);
    ASSERT_EQ(line.visual.size(), line.logicalIndex.size());
    for (std::size_t i = 0; i < line.visual.size(); ++i) {
        EXPECT_EQ(line.visual[i], logical[line.logicalIndex[i]]) << "at " << i;
    }
}

TEST(RtlShaper, ShapeKeepsLinesInTheirOrder) {
    EXPECT_EQ(RtlShaper::Shape(Utf8::Encode(U"\u05D0\u05D1\n\u05D2\u05D3")), Utf8::Encode(U"\u05D1\u05D0\n\u05D3\u05D2"));
}

TEST(RtlShaper, EmptyTextStaysEmpty) {
    EXPECT_TRUE(Shape(U"").visual.empty());
    EXPECT_EQ(RtlShaper::Shape(""), "");
}

TEST(RtlShaper, ZeroWidthNonJoinersAreRemovedForLeftToRightText) {
    EXPECT_EQ(RtlShaper::RemoveZeroWidthNonJoiners("a\xE2\x80\x8C" "b\xE2\x80\x8C"), "ab");
    EXPECT_EQ(RtlShaper::RemoveZeroWidthNonJoiners("plain"), "plain");
}

} // namespace
} // namespace Engine
