/*
 * Pins down how single code points map to scripts, how a text is cut into script runs, and how
 * UTF-8 is decoded and encoded. A table drives the per-code-point checks. The splitting tests
 * build on it: characters that are Common on their own take the script of a neighbouring run, so a
 * text breaks only where the letters change script. Offsets and lengths count code points, not
 * bytes.
 */
#include "Engine/Text/Script.h"

#include <gtest/gtest.h>

#include "Engine/Text/Utf8.h"

namespace Engine {
namespace {

struct ScriptCase {
    char32_t codepoint;
    Script script;
};

class ScriptOfCodepoint : public testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptOfCodepoint, IsDetected) {
    // The cast makes a failure print the code point as a hex number.
    EXPECT_EQ(ScriptOf(GetParam().codepoint), GetParam().script) << std::hex << static_cast<std::uint32_t>(GetParam().codepoint);
}

// Being a letter is not what decides the script: U+0663 is a digit yet Arabic, and U+3002 and
// U+FF01 are punctuation yet Cjk, while ASCII digits, spaces and U+2014 are Common.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptOfCodepoint,
    testing::Values(ScriptCase{U'A', Script::Latin}, ScriptCase{U'z', Script::Latin}, ScriptCase{U'\u00E9', Script::Latin},
                    ScriptCase{U'\u01B0', Script::Latin},   // ư
                    ScriptCase{U'\u1EBF', Script::Latin},   // ế
                    ScriptCase{U'\u0111', Script::Latin},   // đ
                    ScriptCase{U'\u0301', Script::Common},  // combining acute
                    ScriptCase{U'\u0416', Script::Cyrillic}, ScriptCase{U'\u03A9', Script::Greek},
                    ScriptCase{U'\u0628', Script::Arabic}, ScriptCase{U'\u0663', Script::Arabic},
                    ScriptCase{U'\uFEFC', Script::Arabic}, ScriptCase{U'\uFDF2', Script::Arabic},
                    ScriptCase{U'\u05D0', Script::Hebrew}, ScriptCase{U'\uFB2A', Script::Hebrew},
                    ScriptCase{U'\u4E2D', Script::Cjk}, ScriptCase{U'\u3002', Script::Cjk},
                    ScriptCase{U'\u3042', Script::Cjk}, ScriptCase{U'\uFF01', Script::Cjk},
                    ScriptCase{U'7', Script::Common}, ScriptCase{U' ', Script::Common},
                    ScriptCase{U'\u00D7', Script::Common}, ScriptCase{U'\u2014', Script::Common},
                    ScriptCase{U'\uFEFF', Script::Common}, ScriptCase{U'\u0E01', Script::Thai},
                    ScriptCase{U'\u0E48', Script::Thai},  // a tone mark keeps its letter's script
                    ScriptCase{U'\u10D0', Script::Other}));

// A run is script, start, length. A neutral stays with the run before it: "Hello " takes its space
// and is 6 long, and the four Arabic letters plus a space make 5, so "world" starts at 11.
TEST(SplitByScript, MixedLatinAndArabicSplitsAtTheScriptChange) {
    const std::u32string text = U"Hello \u0633\u0644\u0627\u0645 world";
    const std::vector<ScriptRun> expected = {
        {Script::Latin, 0, 6},
        {Script::Arabic, 6, 5},
        {Script::Latin, 11, 5},
    };
    EXPECT_EQ(SplitByScript(text), expected);
}

// With no run before them, the three characters "12 " go to the Hebrew that follows: 3 + 2 letters
// = 5.
TEST(SplitByScript, LeadingNeutralsJoinTheFirstLetterRun) {
    const std::vector<ScriptRun> expected = {{Script::Hebrew, 0, 5}, {Script::Latin, 5, 2}};
    EXPECT_EQ(SplitByScript(U"12 \u05D0\u05D1ab"), expected);
}

// The decomposed dot below must not break the word, although a combining mark such as U+0301 is
// Common when looked up alone. The length is 15 code points; the byte string is longer.
TEST(SplitByScript, VietnameseWithCombiningMarksIsOneLatinRun) {
    const std::u32string text = Utf8::Decode("Vie\xCC\xA3t Nam ti\xE1\xBA\xBFng");
    const std::vector<ScriptRun> expected = {{Script::Latin, 0, text.size()}};
    EXPECT_EQ(SplitByScript(text), expected);
}

TEST(SplitByScript, ChineseBetweenLatinIsItsOwnRun) {
    const std::vector<ScriptRun> expected = {{Script::Latin, 0, 2}, {Script::Cjk, 2, 3}, {Script::Latin, 5, 1}};
    EXPECT_EQ(SplitByScript(U"a \u4E2D\u6587 b"), expected);
}

// A run stays Common only when there is no letter to lend it a script. Empty text gives no run at
// all rather than one of length 0.
TEST(SplitByScript, TextWithoutLettersIsOneCommonRun) {
    const std::vector<ScriptRun> expected = {{Script::Common, 0, 5}};
    EXPECT_EQ(SplitByScript(U"7 \u00D7 8"), expected);
    EXPECT_TRUE(SplitByScript(U"").empty());
}

TEST(DetectScript, IsTheFirstLetterScript) {
    EXPECT_EQ(DetectScript(U"12 \u05D0 a"), Script::Hebrew);
    EXPECT_EQ(DetectScript(U"...!"), Script::Common);
}

// A lead byte cut off by the end of the text becomes one U+FFFD. In the overlong pair each byte is
// replaced separately, so two bytes give two.
TEST(Utf8, RoundTripsAndReplacesMalformedBytes) {
    const std::string text = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";
    EXPECT_EQ(Utf8::Decode(text), U"a\u00E9\u4E2D\U0001F600");
    EXPECT_EQ(Utf8::Encode(Utf8::Decode(text)), text);
    EXPECT_EQ(Utf8::Decode("a\xC3"), U"a\uFFFD");
    EXPECT_EQ(Utf8::Decode("\xC0\xAF"), U"\uFFFD\uFFFD");  // overlong slash
}

} // namespace
} // namespace Engine
