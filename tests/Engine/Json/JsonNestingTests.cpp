/*
 * Checks that text nested deeper than a limit is refused and that anything up to the limit still
 * parses, copies and dumps. Small builders produce text of an exact depth, and the cases run it
 * through NestsAtMost, which looks at the text alone, and through Parse, which must agree with it.
 * Brackets count as levels while they are open and outside strings. The last tests cover a chosen
 * limit, the wording of the error and the record readers built on the parser.
 */
#include "Engine/Json/Json.h"

#include <gtest/gtest.h>
#include <string>

namespace Engine::Json {
namespace {

// Reserves the full size first, since some cases ask for a hundred thousand pieces.
std::string Repeat(std::string_view piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

std::string NestedArrays(std::size_t depth) { return Repeat("[", depth) + Repeat("]", depth); }

// {"a":{"a":...{}...}}: depth objects in all.
std::string NestedObjects(std::size_t depth) { return Repeat("{\"a\":", depth - 1) + "{}" + Repeat("}", depth - 1); }

// [{"a":[{"a":...: arrays and objects by turns, depth of them in all.
std::string NestedMixed(std::size_t depth) {
    std::string open;
    std::string close;
    for (std::size_t level = 0; level < depth; ++level) {
        const bool array = level % 2 == 0;
        // The innermost object stays empty: a key with no value after it would not be JSON.
        const bool last = level + 1 == depth;
        open += array ? "[" : (last ? "{" : "{\"a\":");
        // Closers go in at the front because the level opened last closes first. Depth 3 gives
        // [{"a":[ followed by ]}].
        close.insert(0, array ? "]" : "}");
    }
    return open + close;
}

struct NestingCase {
    const char* name;
    std::string text;
    bool accepted;
};

class JsonNestingTest : public ::testing::TestWithParam<NestingCase> {};

TEST_P(JsonNestingTest, ParseRefusesOnlyWhatNestsTooDeep) {
    const auto& c = GetParam();
    // The scan and the parser have to give the same verdict on the same text.
    EXPECT_EQ(NestsAtMost(c.text), c.accepted);
    std::string error;
    const auto value = Parse(c.text, &error);
    ASSERT_EQ(value.has_value(), c.accepted) << error;
    if (c.accepted) {
        // What was accepted can be copied, written out and read back as the same value.
        const Value copy = *value;
        const auto again = Parse(Dump(copy));
        ASSERT_TRUE(again);
        EXPECT_EQ(*again, *value);
    } else {
        // The message carries the limit as a number, so this text has to change along with
        // MaxNestingDepth.
        EXPECT_NE(error.find("more than 64 deep"), std::string::npos) << error;
    }
}

// Cases sit exactly at the limit or one past it. In SiblingsDoNotAddUp the outer array adds one
// level to arrays of MaxNestingDepth - 1, so the deepest point is the limit itself, 500 times
// over; the closing 1 follows the last comma to keep the text valid. In
// AnEscapedBackslashLeavesTheQuoteToEndIt the outer array comes on top of MaxNestingDepth levels,
// one too many.
INSTANTIATE_TEST_SUITE_P(
    Documents, JsonNestingTest,
    ::testing::Values(NestingCase{"ArraysAtTheLimit", NestedArrays(MaxNestingDepth), true},
                      NestingCase{"ArraysOneLevelDeeper", NestedArrays(MaxNestingDepth + 1), false},
                      NestingCase{"ObjectsAtTheLimit", NestedObjects(MaxNestingDepth), true},
                      NestingCase{"ObjectsOneLevelDeeper", NestedObjects(MaxNestingDepth + 1), false},
                      NestingCase{"MixedAtTheLimit", NestedMixed(MaxNestingDepth), true},
                      NestingCase{"MixedOneLevelDeeper", NestedMixed(MaxNestingDepth + 1), false},
                      NestingCase{"HundredThousandArrays", NestedArrays(100'000), false},
                      NestingCase{"HundredThousandObjects", NestedObjects(100'000), false},
                      // Closed brackets give their level back: many siblings just under the limit are fine.
                      NestingCase{"SiblingsDoNotAddUp",
                                  "[" + Repeat(NestedArrays(MaxNestingDepth - 1) + ",", 500) + "1]", true},
                      NestingCase{"BracketsInsideAStringDoNotCount", "[\"" + Repeat("[{", 1000) + "\"]", true},
                      NestingCase{"AnEscapedQuoteDoesNotEndTheString", "[\"\\\"" + Repeat("[", 1000) + "\"]", true},
                      // "\\" is a whole escape: the quote after it ends the string and the brackets count.
                      NestingCase{"AnEscapedBackslashLeavesTheQuoteToEndIt",
                                  "[\"\\\\\"," + NestedArrays(MaxNestingDepth) + "]", false},
                      NestingCase{"KeysWithBracketsDoNotCount",
                                  "{\"" + Repeat("{", 100) + "\":" + NestedArrays(MaxNestingDepth - 1) + "}", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonNesting, TheLimitCanBeChosen) {
    // Depth is judged without asking whether the text is JSON: an empty text opens no bracket and
    // passes even with a limit of 0.
    EXPECT_TRUE(NestsAtMost("", 0));
    EXPECT_TRUE(NestsAtMost("\"[\"", 0));
    EXPECT_FALSE(NestsAtMost("[]", 0));
    EXPECT_TRUE(NestsAtMost("[[]]", 2));
    EXPECT_FALSE(NestsAtMost("[[]]", 1));
    // The depth falls back to 0 between the two groups, so their levels are not added together.
    EXPECT_TRUE(NestsAtMost("[[]][[]]", 2));
}

TEST(JsonNesting, TooDeepAndNotJsonAreToldApart) {
    std::string error;
    // This text is both too deep and malformed, and the depth is what gets reported.
    EXPECT_FALSE(Parse(NestedArrays(MaxNestingDepth + 1) + "oops", &error));
    EXPECT_NE(error.find("deep"), std::string::npos) << error;
    EXPECT_FALSE(Parse(NestedArrays(3) + "oops", &error));
    EXPECT_EQ(error, "it is not valid JSON");
    // Without a place for the reason, the answer is the same.
    EXPECT_FALSE(Parse(NestedArrays(MaxNestingDepth + 1)));
    EXPECT_TRUE(Parse("[1]"));
}

// The default note differs from the notes in the texts, so a value that was really read can be
// told from one that was not.
struct Holder {
    std::string note = "default";
    void ReadJson(const Value& object) { Read(object, "note", note); }
    void WriteJson(Value& object) const { Write(object, "note", note); }
};

TEST(JsonNesting, RecordsAndObjectsNestedTooDeepAreNotRead) {
    // The note stands before the deep part, yet nothing of it is kept: the whole text is refused,
    // and the result is empty instead of a half-read Holder.
    const auto deep = "{\"note\":\"deep\",\"rest\":" + NestedArrays(100'000) + "}";
    EXPECT_FALSE(ParseObject(deep));
    EXPECT_FALSE(FromText<Holder>(deep));
    // The enclosing object takes one level and the arrays the rest, which adds up to exactly
    // MaxNestingDepth.
    const auto shallow = "{\"note\":\"shallow\",\"rest\":" + NestedArrays(MaxNestingDepth - 1) + "}";
    const auto read = FromText<Holder>(shallow);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->note, "shallow");
}

} // namespace
} // namespace Engine::Json
