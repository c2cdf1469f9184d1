#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "Engine/Render/HeadlessRenderer.h"
#include "Engine/Render/TextRenderer.h"
#include "Engine/Text/Utf8.h"

namespace Engine {
namespace {

// Columns of an image that hold ink, grouped into maximal stretches: letters that join
// make one stretch, letters drawn apart make one each.
int InkStretches(const RgbaImage& image) {
    int stretches = 0;
    bool previous = false;
    for (int x = 0; x < image.width; ++x) {
        bool ink = false;
        for (int y = 0; y < image.height && !ink; ++y) ink = image.At(x, y).a > 64;
        if (ink && !previous) ++stretches;
        previous = ink;
    }
    return stretches;
}

// Sum of alpha differences between a width-wide band of `image` starting at column
// `left` and the same-sized `part`, aligned at the top.
long BandDifference(const RgbaImage& image, int left, const RgbaImage& part) {
    long difference = 0;
    for (int y = 0; y < std::min(image.height, part.height); ++y) {
        for (int x = 0; x < part.width; ++x) difference += std::abs(image.At(left + x, y).a - part.At(x, y).a);
    }
    return difference;
}

class TextShapingTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(TextRenderer::ShapesRuns()) << "SDL2_ttf is built without HarfBuzz"; }
    void TearDown() override { FontLibrary::SetTextLanguage({}); }

    HeadlessRenderer renderer{HeadlessOptions{64, 64, true}};
    FontLibrary fonts;
    TextRenderer text{renderer, fonts};
    TextStyle style{.fontSize = 48.0f};
};

TEST_F(TextShapingTest, ArabicLettersJoinIntoOneWord) {
    // سلام: sin, lam and alef join; alef never joins to the letter after it, so mim stands apart.
    const std::u32string word = U"\u0633\u0644\u0627\u0645";
    const RgbaImage joined = text.RenderToImage(Utf8::Encode(word), style);
    EXPECT_EQ(InkStretches(joined), 2);

    std::u32string apart;
    int isolatedWidth = 0;
    for (char32_t letter : word) {
        apart += letter;
        apart += U' ';
        isolatedWidth += text.Measure(Utf8::Encode(std::u32string(1, letter)), style).width;
    }
    EXPECT_EQ(InkStretches(text.RenderToImage(Utf8::Encode(apart), style)), 4);
    // Joined forms are narrower than the isolated letters side by side.
    EXPECT_LT(text.Measure(Utf8::Encode(word), style).width, isolatedWidth);
}

TEST_F(TextShapingTest, ArabicIsNotTurnedIntoPresentationForms) {
    const auto lines = text.Layout(Utf8::Encode(U"\u0644\u0627 \u0633\u0644\u0627\u0645"), style);
    ASSERT_EQ(lines.size(), 1u);
    for (const TextRun& run : lines[0].runs) {
        for (char32_t c : Utf8::Decode(run.utf8)) EXPECT_FALSE(c >= 0xFB50 && c <= 0xFEFE) << std::hex << static_cast<std::uint32_t>(c);
    }
}

TEST_F(TextShapingTest, ThaiMarksSitOnTheirBaseWithoutAdvancing) {
    // กี่: a consonant with a vowel above and a tone mark above that.
    const TextMetrics base = text.Measure(Utf8::Encode(U"\u0E01"), style);
    const TextMetrics marked = text.Measure(Utf8::Encode(U"\u0E01\u0E35\u0E48"), style);
    EXPECT_NEAR(marked.width, base.width, 1);
    const auto lines = text.Layout(Utf8::Encode(U"\u0E01\u0E35\u0E48"), style);
    ASSERT_EQ(lines[0].runs.size(), 1u);
    EXPECT_EQ(lines[0].runs[0].script, Script::Thai);
    for (char32_t c : std::u32string_view(U"\u0E01\u0E35\u0E48")) {
        EXPECT_TRUE(TTF_GlyphIsProvided32(lines[0].runs[0].font.get(), static_cast<Uint32>(c)));
    }
    // The marks leave ink above the consonant's own top.
    const RgbaImage alone = text.RenderToImage(Utf8::Encode(U"\u0E01"), style);
    const RgbaImage stacked = text.RenderToImage(Utf8::Encode(U"\u0E01\u0E35\u0E48"), style);
    const auto firstInkRow = [](const RgbaImage& image) {
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                if (image.At(x, y).a > 64) return y;
            }
        }
        return image.height;
    };
    EXPECT_LT(firstInkRow(stacked) + 4, firstInkRow(alone));
}

TEST_F(TextShapingTest, HebrewLettersRunRightToLeft) {
    // The first letter of שלום is drawn at the right end of the word.
    const RgbaImage word = text.RenderToImage(Utf8::Encode(U"\u05E9\u05DC\u05D5\u05DD"), style);
    const RgbaImage shin = text.RenderToImage(Utf8::Encode(U"\u05E9"), style);
    ASSERT_GT(word.width, shin.width * 2);
    EXPECT_LT(BandDifference(word, word.width - shin.width, shin), BandDifference(word, 0, shin));
}

TEST_F(TextShapingTest, MixedArabicDigitsAndLatinKeepTheirRunOrder) {
    // سلام 12 abc in a right-to-left paragraph: abc leftmost, then 12, the Arabic word rightmost.
    style.direction = TextDirection::RightToLeft;
    const auto lines = text.Layout(Utf8::Encode(U"\u0633\u0644\u0627\u0645 12 abc"), style);
    ASSERT_EQ(lines.size(), 1u);
    std::vector<std::u32string> order;
    for (const TextRun& run : lines[0].runs) {
        std::u32string piece = Utf8::Decode(run.utf8);
        std::erase(piece, U' ');
        if (!piece.empty()) order.push_back(piece);
    }
    const std::vector<std::u32string> expected = {U"abc", U"12", U"\u0633\u0644\u0627\u0645"};
    EXPECT_EQ(order, expected);
    for (std::size_t i = 1; i < lines[0].runs.size(); ++i) EXPECT_GE(lines[0].runs[i].x, lines[0].runs[i - 1].x);
}

struct HanCase {
    const char* language;
    const char* family;
    int index;
};

class HanFaceForLanguage : public ::testing::TestWithParam<HanCase> {
protected:
    void TearDown() override { FontLibrary::SetTextLanguage({}); }
};

TEST_P(HanFaceForLanguage, IsTheCollectionFaceOfThatLanguage) {
    FontLibrary::SetTextLanguage(GetParam().language);
    FontLibrary fonts;
    const auto face = fonts.Find(Script::Cjk);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->family, GetParam().family);
    EXPECT_EQ(face->index, GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Languages, HanFaceForLanguage,
                         ::testing::Values(HanCase{"", "Noto Sans CJK SC", 2}, HanCase{"zh-Hans", "Noto Sans CJK SC", 2},
                                           HanCase{"zh-Hant", "Noto Sans CJK TC", 3}, HanCase{"zh_TW", "Noto Sans CJK TC", 3},
                                           HanCase{"ja", "Noto Sans CJK JP", 0}, HanCase{"ko", "Noto Sans CJK KR", 1},
                                           HanCase{"en", "Noto Sans CJK SC", 2}),
                         [](const auto& info) {
                             std::string name = *info.param.language ? info.param.language : "none";
                             std::erase_if(name, [](char c) { return c == '-' || c == '_'; });
                             return name;
                         });

TEST_F(TextShapingTest, SameHanCharacterDiffersBetweenJapaneseAndChineseFaces) {
    // 直 is written with different strokes in Japan and in mainland China.
    const std::string han = Utf8::Encode(U"\u76F4");
    FontLibrary::SetTextLanguage("zh-Hans");
    const RgbaImage chinese = text.RenderToImage(han, style);
    FontLibrary::SetTextLanguage("ja");
    const RgbaImage japanese = text.RenderToImage(han, style);
    // The texture cache knows the language too.
    const auto japaneseTexture = text.Render(han, style);
    FontLibrary::SetTextLanguage("zh-Hans");
    EXPECT_NE(text.Render(han, style), japaneseTexture);

    ASSERT_EQ(chinese.width, japanese.width);
    ASSERT_EQ(chinese.height, japanese.height);
    int differing = 0;
    for (int y = 0; y < chinese.height; ++y) {
        for (int x = 0; x < chinese.width; ++x) differing += std::abs(chinese.At(x, y).a - japanese.At(x, y).a) > 128 ? 1 : 0;
    }
    EXPECT_GT(differing, 20);
}

class MissingGlyph : public TextShapingTest, public ::testing::WithParamInterface<const char32_t*> {};

TEST_P(MissingGlyph, IsDrawnByTheNextFontThatHasIt) {
    const std::u32string sample = GetParam();
    const auto latin = fonts.Open(Script::Latin, 48);
    ASSERT_FALSE(TTF_GlyphIsProvided32(latin.get(), sample.back())) << "the sample's last character must be missing from Andika";
    const auto lines = text.Layout(Utf8::Encode(sample), style);
    ASSERT_EQ(lines.size(), 1u);
    bool drawn = false;
    for (const TextRun& run : lines[0].runs) {
        ASSERT_TRUE(run.font) << run.utf8;
        for (char32_t c : Utf8::Decode(run.utf8)) {
            if (c == U' ') continue;
            EXPECT_TRUE(TTF_GlyphIsProvided32(run.font.get(), static_cast<Uint32>(c))) << std::hex << static_cast<std::uint32_t>(c);
            drawn |= c == sample.back();
        }
    }
    EXPECT_TRUE(drawn);
}

INSTANTIATE_TEST_SUITE_P(Samples, MissingGlyph,
                         ::testing::Values(U"7 \u2605",           // star: only the Han faces of the chain have it
                                           U"\u05E9\u05DC \u2654",  // chess king: only the last fallback family
                                           U"\u4E2D \u2654", U"abc\u2654"));

// Right-to-left paragraphs broken into lines at every width from narrow to wide: a full
// stop or comma stays on the side of the number or Latin word it belongs to on whichever
// line that word lands, as if the paragraph had not been broken (the directions are
// resolved on the whole paragraph, only the order is made line by line).
struct WrappedBidiCase {
    const char* name;
    std::u32string text;
    std::u32string drawn;  // left to right, as it must be seen on the line that holds it
    bool eastArabicDigits = false;
};

void PrintTo(const WrappedBidiCase& c, std::ostream* out) { *out << c.name; }

// The line's characters from left to right: right-to-left runs are drawn reversed.
std::u32string DrawnOrder(const TextLine& line) {
    std::u32string drawn;
    for (const TextRun& run : line.runs) {
        std::u32string piece = Utf8::Decode(run.utf8);
        if (run.rightToLeft) std::reverse(piece.begin(), piece.end());
        drawn += piece;
    }
    return drawn;
}

class WrappedRightToLeftParagraph : public TextShapingTest, public ::testing::WithParamInterface<WrappedBidiCase> {};

TEST_P(WrappedRightToLeftParagraph, KeepsEachMarkBesideItsWordOnEveryLine) {
    style.fontSize = 40.0f;
    style.direction = TextDirection::RightToLeft;
    style.eastArabicDigits = GetParam().eastArabicDigits;
    const std::u32string& expected = GetParam().drawn;
    for (float width = 120.0f; width <= 1200.0f; width += 20.0f) {
        const auto lines = text.Layout(Utf8::Encode(GetParam().text), style, 1.0f, width);
        int found = 0;
        for (const TextLine& line : lines) found += DrawnOrder(line).find(expected) != std::u32string::npos;
        EXPECT_EQ(found, 1) << "at a width of " << width << " (" << lines.size() << " lines)";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sentences, WrappedRightToLeftParagraph,
    ::testing::Values(
        // ... שווה 0. ("any number times 0 is 0."): the stop ends the line, at its left.
        WrappedBidiCase{"HebrewEndingInANumber",
                        U"\u05D0\u05E4\u05E1 \u05E7\u05D1\u05D5\u05E6\u05D5\u05EA \u05E9\u05DC \u05DE\u05E9\u05D4\u05D5: "
                        U"\u05DB\u05DC \u05DE\u05E1\u05E4\u05E8 \u05DB\u05E4\u05D5\u05DC 0 \u05E9\u05D5\u05D5\u05D4 0.",
                        U".0"},
        // سبعة في ثمانية تساوي 56.
        WrappedBidiCase{"ArabicEndingInANumber",
                        U"\u0633\u0628\u0639\u0629 \u0641\u064A \u062B\u0645\u0627\u0646\u064A\u0629 "
                        U"\u062A\u0633\u0627\u0648\u064A 56.",
                        U".56"},
        WrappedBidiCase{"ArabicEndingInEasternDigits",
                        U"\u0633\u0628\u0639\u0629 \u0641\u064A \u062B\u0645\u0627\u0646\u064A\u0629 "
                        U"\u062A\u0633\u0627\u0648\u064A 56.",
                        U".\u0665\u0666", true},
        // שבע כפול שמונה שווה 56, וזה הכול.
        WrappedBidiCase{"HebrewWithANumberInTheMiddle",
                        U"\u05E9\u05D1\u05E2 \u05DB\u05E4\u05D5\u05DC \u05E9\u05DE\u05D5\u05E0\u05D4 \u05E9\u05D5\u05D5\u05D4 "
                        U"56, \u05D5\u05D6\u05D4 \u05D4\u05DB\u05D5\u05DC.",
                        U",56"},
        // אני אוהב את abc. def מאוד: the stop inside the Latin words reads with them.
        WrappedBidiCase{"LatinWordsInsideHebrew",
                        U"\u05D0\u05E0\u05D9 \u05D0\u05D5\u05D4\u05D1 \u05D0\u05EA abc. def \u05DE\u05D0\u05D5\u05D3",
                        U"abc."},
        // القطة Tom, Jerry و كلاب.
        WrappedBidiCase{"LatinNamesInsideArabic",
                        U"\u0627\u0644\u0642\u0637\u0629 Tom, Jerry \u0648 \u0643\u0644\u0627\u0628.", U"Tom,"},
        // הוא אמר hello.: a Latin word ending the sentence leaves the stop to the paragraph.
        WrappedBidiCase{"LatinWordEndingAHebrewSentence",
                        U"\u05D4\u05D5\u05D0 \u05D0\u05DE\u05E8 \u05E9\u05DC\u05D5\u05DD \u05DC\u05DB\u05D5\u05DC\u05DD hello.",
                        U".hello"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Engine
