/*
 * Checks where SplitAtLineBreaks lets a line end, for several scripts. Each paragraph is decoded
 * from UTF-8, split, and its pieces encoded again, so expectations can be written as ordinary
 * strings.
 */
#include "Engine/Text/LineBreaks.h"

#include "Engine/Text/Utf8.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct BreakCase {
    const char* name;
    const char* paragraph;
    // Expected pieces in text order, with spaces at the end of the piece before them; an empty
    // paragraph gives no pieces at all, not one empty piece.
    std::vector<std::string> pieces;
};

class LineBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaks, CutWhereALineMayEnd) {
    std::vector<std::string> pieces;
    std::string joined;
    for (const auto& piece : SplitAtLineBreaks(Utf8::Decode(GetParam().paragraph))) {
        pieces.push_back(Utf8::Encode(piece));
        joined += pieces.back();
    }
    EXPECT_EQ(pieces, GetParam().pieces);
    // Joins the pieces without separators, so a dropped space shows up here.
    EXPECT_EQ(joined, GetParam().paragraph) << "nothing is lost or added";
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, LineBreaks,
    ::testing::Values(
        BreakCase{"Empty", "", {}},
        BreakCase{"SpacesStayWithTheWordBefore", "Seven  times eight", {"Seven  ", "times ", "eight"}},
        BreakCase{"NumbersAndPunctuationStayWhole", "7 × 8 = 56!", {"7 ", "× ", "8 ", "= ", "56!"}},
        // Thai has no spaces between words: the dictionary finds them.
        BreakCase{"ThaiWords", "แมวกินปลา", {"แมว", "กิน", "ปลา"}},
        // Japanese may break between characters, but not before a closing mark.
        BreakCase{"JapaneseKeepsItsFullStop", "ねこです。", {"ね", "こ", "で", "す。"}},
        BreakCase{"CharactersBeyondTheBasicPlane", "𠀋𠀋 ab", {"𠀋", "𠀋 ", "ab"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Engine
