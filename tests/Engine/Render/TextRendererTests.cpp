/*
 * Checks how text goes from a string to pixels: FontLibrary finds and opens a face for a script,
 * Layout splits the text into lines and runs of one font, and Render or RenderToImage draws them.
 * The lookups expect the named font families to be installed on the machine. An open face is
 * shared by the sizes that use it, so its current size is state that every measuring or drawing
 * step has to set for itself. Render also keeps its textures in a cache, limited by number of
 * entries and by pixels.
 */
#include "Engine/Render/TextRenderer.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "Engine/Render/HeadlessRenderer.h"
#include "Engine/Text/Utf8.h"
#include "RenderTestSupport.h"

namespace Engine {
namespace {

struct FaceCase {
    Script script;
    const char* family;
    // Only a part of the path, since folders and file endings differ between installations.
    const char* fileName;
    // Which face to take from a file that holds several; the CJK collection needs 2, the others
    // use the first.
    int index;
};

class FontForScript : public ::testing::TestWithParam<FaceCase> {};

TEST_P(FontForScript, IsFoundThroughFontconfig) {
    FontLibrary fonts;
    const auto face = fonts.Find(GetParam().script);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->family, GetParam().family);
    EXPECT_NE(face->path.find(GetParam().fileName), std::string::npos) << face->path;
    EXPECT_EQ(face->index, GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Scripts, FontForScript,
                         ::testing::Values(FaceCase{Script::Latin, "Andika", "Andika", 0},
                                           FaceCase{Script::Cyrillic, "Andika", "Andika", 0},
                                           FaceCase{Script::Arabic, "Noto Sans Arabic", "NotoSansArabic", 0},
                                           FaceCase{Script::Hebrew, "Noto Sans Hebrew", "NotoSansHebrew", 0},
                                           FaceCase{Script::Thai, "Noto Sans Thai", "NotoSansThai", 0},
                                           FaceCase{Script::Cjk, "Noto Sans CJK SC", "NotoSansCJK", 2}),
                         [](const auto& info) { return std::string(ToString(info.param.script)); });

// The families are tried in list order, so the second is reached only because the first is absent.
TEST(FontLibrary, ArabicFallsBackToDejaVuWhenTheFirstFamilyIsMissing) {
    FontFamilies families;
    families.arabic = {"No Such Family Anywhere", "DejaVu Sans"};
    FontLibrary fonts(families);
    const auto face = fonts.Find(Script::Arabic);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->family, "DejaVu Sans");
}

TEST(FontLibrary, UninstalledFamilyIsNotMistakenForFontconfigsSubstitute) {
    // Fontconfig offers its closest match for a name it does not know, so the lookup has to
    // compare the family it got with the one it asked for.
    EXPECT_FALSE(FontLibrary::FindFamily("No Such Family Anywhere", FontWeight::Regular));
}

TEST(FontLibrary, BoldFindsTheBoldFace) {
    FontLibrary fonts;
    const auto face = fonts.Find(Script::Latin, FontWeight::Bold);
    ASSERT_TRUE(face);
    EXPECT_TRUE(face->bold);
    EXPECT_NE(face->path.find("Bold"), std::string::npos);
}

// Opening a second size returns the same font set to the new size, so whoever holds the pointer
// must call UseSize before relying on its old size.
TEST(FontLibrary, OneOpenFaceServesEverySize) {
    FontLibrary fonts;
    const auto a = fonts.Open(Script::Latin, 20);
    ASSERT_TRUE(a);
    // Read now, because the next Open changes the size of this very font.
    const int height20 = TTF_FontHeight(a.get());
    const auto b = fonts.Open(Script::Latin, 30);
    EXPECT_EQ(a, b);
    EXPECT_EQ(fonts.OpenFaces(), 1u);
    EXPECT_GT(TTF_FontHeight(b.get()), height20) << "opened again at 30 px, the face is set to 30 px";
    fonts.UseSize(a.get(), 20);
    EXPECT_EQ(TTF_FontHeight(a.get()), height20);
    // Bold drawn by emboldening is a face of its own: the style belongs to the font.
    const auto face = fonts.Find(Script::Latin, FontWeight::Bold);
    // If a real bold file is installed there is nothing to check here; otherwise the thickened
    // font must not be the regular one, or regular text would turn bold too.
    if (face && !face->bold) {
        EXPECT_NE(fonts.Open(Script::Latin, 20, FontWeight::Bold), a);
    }
    // A size of 0 yields no font.
    EXPECT_EQ(fonts.Open(Script::Latin, 0), nullptr);
}

// Sizes that take turns on the shared faces draw exactly what each size draws alone.
TEST(FontLibrary, SizesTakingTurnsDrawAsEachAlone) {
    HeadlessRenderer renderer{HeadlessOptions{64, 64, true}};
    // Latin digits, Arabic and Chinese in one line bring several faces into play, each of which
    // has to change size.
    const std::string sample = Utf8::Encode(U"7 \u00D7 8 = 56 \u0633\u0644\u0627\u0645 \u4E2D\u6587");
    TextStyle small;
    small.fontSize = 18;
    TextStyle large;
    large.fontSize = 44;
    // A new FontLibrary for each call means that no other size has touched the faces, which makes
    // these images the reference.
    const auto alone = [&](const TextStyle& style) {
        FontLibrary fonts;
        TextRenderer text{renderer, fonts, 4};
        return text.RenderToImage(sample, style, 1.0f, 0.0f);
    };
    const RgbaImage smallAlone = alone(small);
    const RgbaImage largeAlone = alone(large);

    FontLibrary shared;
    TextRenderer text{renderer, shared, 4};
    // Laid out at one size, then drawn after the other size has been used.
    const auto smallLines = text.Layout(sample, small);
    // The order large, small, large makes the shared faces change size before each drawing; one
    // left at the previous size would give different pixels.
    const RgbaImage largeTurn = text.RenderToImage(sample, large, 1.0f, 0.0f);
    const RgbaImage smallTurn = text.RenderToImage(sample, small, 1.0f, 0.0f);
    const RgbaImage largeAgain = text.RenderToImage(sample, large, 1.0f, 0.0f);
    EXPECT_EQ(smallTurn.pixels, smallAlone.pixels);
    EXPECT_EQ(largeTurn.pixels, largeAlone.pixels);
    EXPECT_EQ(largeAgain.pixels, largeAlone.pixels);
    ASSERT_EQ(smallLines.size(), 1u);
    // The layout was made before the large drawing, yet its width still equals that of the small
    // image.
    EXPECT_EQ(smallLines[0].width, smallAlone.width);
}

class TextRendererTest : public ::testing::Test {
protected:
    HeadlessRenderer renderer{HeadlessOptions{64, 64, true}};
    FontLibrary fonts;
    // Takes renderer and fonts, so it is declared after them. The cache holds 4 texts, few enough
    // for a test to overflow it.
    TextRenderer text{renderer, fonts, 4};
    TextStyle style;
};

TEST_F(TextRendererTest, MixedLineIsDrawnInRunsOfOneFont) {
    const auto lines = text.Layout(Utf8::Encode(U"Hello \u0633\u0644\u0627\u0645 \u4E2D\u6587"), style);
    ASSERT_EQ(lines.size(), 1u);
    // Three scripts give three runs: the spaces between the words join a neighbouring run and do
    // not form their own.
    ASSERT_EQ(lines[0].runs.size(), 3u);
    EXPECT_EQ(lines[0].runs[0].script, Script::Latin);
    EXPECT_EQ(lines[0].runs[1].script, Script::Arabic);
    EXPECT_EQ(lines[0].runs[2].script, Script::Cjk);
    EXPECT_NE(lines[0].runs[0].font, lines[0].runs[1].font);
    // The Arabic run keeps its letters in logical order for the shaper, which joins and reverses them.
    EXPECT_EQ(Utf8::Decode(lines[0].runs[1].utf8).substr(0, 4), U"\u0633\u0644\u0627\u0645");
    EXPECT_TRUE(lines[0].runs[1].rightToLeft);
    EXPECT_FALSE(lines[0].runs[0].rightToLeft);
    // Runs are placed from left to right by x, so the second begins exactly where the first one
    // ends.
    EXPECT_EQ(lines[0].runs[1].x, lines[0].runs[0].width);
}

TEST_F(TextRendererTest, RightToLeftParagraphIsShapedAndRightAligned) {
    const auto lines = text.Layout(Utf8::Encode(U"\u05E9\u05DC\u05D5\u05DD"), style);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].rightToLeft);
    ASSERT_EQ(lines[0].runs.size(), 1u);
    // The letters stay in logical order here as well; the direction is passed along in the flag.
    EXPECT_EQ(Utf8::Decode(lines[0].runs[0].utf8), U"\u05E9\u05DC\u05D5\u05DD");
    EXPECT_TRUE(lines[0].runs[0].rightToLeft);

    // Two lines of different widths: the short one hugs the right edge.
    const RgbaImage image = text.RenderToImage(Utf8::Encode(U"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD\n\u05D0"), style);
    ASSERT_FALSE(image.Empty());
    // Alpha up to 64 is ignored, so the faint rim of a smoothed letter does not count as ink.
    const auto columnHasInk = [&](int x, int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            if (image.At(x, y).a > 64) return true;
        }
        return false;
    };
    // Two lines share the height, so the second begins near the middle; 2 more rows keep the tails
    // of the first line out of the search.
    const int secondLineTop = image.height / 2 + 2;
    bool inkOnRight = false;
    bool inkOnLeft = false;
    // Only the outer thirds are searched. The single letter is much narrower than a third, so
    // flush right it leaves the left one empty.
    for (int x = 0; x < image.width / 3; ++x) inkOnLeft |= columnHasInk(x, secondLineTop, image.height);
    for (int x = image.width * 2 / 3; x < image.width; ++x) inkOnRight |= columnHasInk(x, secondLineTop, image.height);
    EXPECT_TRUE(inkOnRight);
    EXPECT_FALSE(inkOnLeft);
}

TEST_F(TextRendererTest, DigitsMissingFromTheArabicFontComeFromTheLatinOne) {
    // × is a neutral character; whichever font draws it must have the glyph.
    const auto lines = text.Layout(Utf8::Encode(U"\u0645 7 \u00D7 8"), style);
    ASSERT_EQ(lines.size(), 1u);
    // Does not expect a particular split into runs, only that each character's own run can draw
    // it.
    for (const TextRun& run : lines[0].runs) {
        ASSERT_TRUE(run.font);
        for (char32_t c : Utf8::Decode(run.utf8)) {
            // A space shows nothing, so a missing glyph for it does no harm.
            if (c == U' ') continue;
            EXPECT_TRUE(TTF_GlyphIsProvided32(run.font.get(), static_cast<Uint32>(c))) << std::hex << static_cast<std::uint32_t>(c);
        }
    }
}

// The digits are replaced during layout, and the run counts as Arabic although the input holds
// only ASCII.
TEST_F(TextRendererTest, EastArabicDigitsAreDrawnWhenAsked) {
    style.eastArabicDigits = true;
    const auto lines = text.Layout("12", style);
    ASSERT_EQ(lines[0].runs.size(), 1u);
    EXPECT_EQ(Utf8::Decode(lines[0].runs[0].utf8), U"\u0661\u0662");
    EXPECT_EQ(lines[0].runs[0].script, Script::Arabic);
}

TEST_F(TextRendererTest, MeasureScalesWithTheFinalPixelSize) {
    const TextMetrics one = text.Measure("Multiply", style, 1.0f);
    const TextMetrics two = text.Measure("Multiply", style, 2.0f);
    EXPECT_GT(one.width, 0);
    EXPECT_EQ(one.lineCount, 1);
    // Glyph sizes are fitted to whole pixels, so doubling the scale need not double the width
    // exactly; a tenth is allowed.
    EXPECT_NEAR(two.width, one.width * 2, one.width * 0.1);
    EXPECT_NEAR(two.height, one.height * 2, one.height * 0.1);
    const RgbaImage image = text.RenderToImage("Multiply", style, 2.0f);
    // Measured and drawn size must agree to the pixel, so that space reserved from Measure fits
    // the picture.
    EXPECT_EQ(image.width, two.width);
    EXPECT_EQ(image.height, two.height);
}

TEST_F(TextRendererTest, ParagraphWrapsWithinTheWidth) {
    const std::string paragraph = "seven times eight is fifty six";
    const TextMetrics single = text.Measure(paragraph, style);
    // At two fifths of the full width, two lines cannot hold the text, so at least three are
    // needed.
    const float maxWidth = static_cast<float>(single.width) / 2.5f;
    const auto lines = text.Layout(paragraph, style, 1.0f, maxWidth);
    EXPECT_GE(lines.size(), 3u);
    for (const TextLine& line : lines) EXPECT_LE(line.width, maxWidth);
    const TextMetrics wrapped = text.Measure(paragraph, style, 1.0f, maxWidth);
    // Measure has to wrap just as Layout does, or the height it reports would belong to other
    // lines.
    EXPECT_EQ(wrapped.lineCount, static_cast<int>(lines.size()));
    EXPECT_GT(wrapped.height, single.height * 2);
}

// The text has no spaces, so a wrapper that breaks only at spaces would leave it on one line.
TEST_F(TextRendererTest, ChineseWrapsBetweenCharacters) {
    const std::string paragraph = Utf8::Encode(U"\u4E58\u6CD5\u8868\u5F88\u6709\u8DA3\u5462");
    const TextMetrics single = text.Measure(paragraph, style);
    const auto lines = text.Layout(paragraph, style, 1.0f, static_cast<float>(single.width) / 2.0f);
    EXPECT_GE(lines.size(), 2u);
}

TEST_F(TextRendererTest, LineBreaksStartNewLines) {
    // The lines are a, b, an empty one and c: a blank line between two breaks counts.
    EXPECT_EQ(text.Measure("a\nb\n\nc", style).lineCount, 4);
    EXPECT_EQ(text.Measure("", style).lineCount, 0);
    // Empty text has no lines and gives a null texture, which callers must check for before
    // drawing.
    EXPECT_EQ(text.Render("", style), nullptr);
}

// Text, colour and scale all belong to the cache key. Leaving one out would hand back a picture in
// the wrong colour or size.
TEST_F(TextRendererTest, TexturesAreCachedByTextSizeAndColour) {
    const auto a = text.Render("7 x 8", style);
    EXPECT_EQ(text.Render("7 x 8", style), a);
    TextStyle red = style;
    red.color = Color(1, 0, 0, 1);
    EXPECT_NE(text.Render("7 x 8", red), a);
    EXPECT_NE(text.Render("7 x 8", style, 2.0f), a);
    // Four different requests would be four entries; the repeated one adds none, which leaves the
    // plain, the red and the doubled text.
    EXPECT_EQ(text.CachedCount(), 3u);
}

TEST_F(TextRendererTest, CacheDropsTheLeastRecentlyUsedText) {
    const auto first = text.Render("one", style);
    (void)text.Render("two", style);
    (void)text.Render("three", style);
    (void)text.Render("one", style);  // newest again
    (void)text.Render("four", style);
    (void)text.Render("five", style);  // capacity 4: "two" goes
    EXPECT_EQ(text.CachedCount(), 4u);
    // The same pointer comes back, so the text drawn first survived: use decides what is dropped,
    // not age.
    EXPECT_EQ(text.Render("one", style), first);
}

TEST_F(TextRendererTest, CacheKeepsItsPixelsWithinTheBound) {
    const auto one = text.Render("one", style);
    // 256 entries are far more than the five words below, so only the pixel bound, three times the
    // size of "one", can force something out.
    TextRenderer bounded(renderer, fonts, 256, one->PixelCount() * 3);
    for (const char* word : {"one", "two", "six", "ten", "won"}) (void)bounded.Render(word, style);
    EXPECT_LE(bounded.CachedPixels(), one->PixelCount() * 3 + one->PixelCount() / 2);
    // Fewer than five entries shows that words were dropped.
    EXPECT_LT(bounded.CachedCount(), 5u);
    // The newest is kept even when it alone is past the bound.
    TextStyle big = style;
    big.fontSize = 200;
    const auto huge = bounded.Render("seven times eight", big);
    EXPECT_EQ(bounded.CachedCount(), 1u);
    // The oversized text is served from the cache too, so drawing it again and again does not
    // render it anew.
    EXPECT_EQ(bounded.Render("seven times eight", big), huge);
}

TEST_F(TextRendererTest, TextIsDrawnInItsColourWithAlpha) {
    style.color = Color(0, 0.5f, 1, 0.5f);
    style.fontSize = 48;
    const RgbaImage image = text.RenderToImage("H", style);
    // The most opaque pixel lies inside a stroke, where smoothing takes nothing away, so its alpha
    // is that of the style: 0.5 * 255, about 128.
    int maxAlpha = 0;
    Rgba8 inked{};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.At(x, y).a > maxAlpha) {
                maxAlpha = image.At(x, y).a;
                inked = image.At(x, y);
            }
        }
    }
    EXPECT_NEAR(maxAlpha, 128, 2);
    EXPECT_EQ(inked.r, 0);
    // The colour is stored without being multiplied by alpha: green stays at 128 and blue at 255,
    // where multiplied values would be about 64 and 128.
    EXPECT_NEAR(inked.g, 128, 1);
    EXPECT_EQ(inked.b, 255);
}

// Writes the sample lines of every script the game speaks into one picture, for a look
// by eye; the assertions check that every line left ink where it was drawn.
TEST_F(TextRendererTest, SampleLinesOfEveryScriptAreWrittenToPng) {
    const std::vector<std::string> samples = {
        "Latin: 7 \xC3\x97 8 = 56, great job!",
        Utf8::Encode(U"\u0627\u0644\u0639\u0631\u0628\u064A\u0629: \u0633\u0644\u0627\u0645 \u0639\u0644\u064A\u0643\u0645 \u0662\u0663"),
        Utf8::Encode(U"\u05E2\u05D1\u05E8\u05D9\u05EA: \u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD 12"),
        "Ti\xE1\xBA\xBFng Vi\xE1\xBB\x87t: B\xE1\xBA\xA3ng c\xE1\xBB\xADu ch\xC6\xB0\xC6\xA1ng",
        Utf8::Encode(U"\u4E2D\u6587\uFF1A\u4E58\u6CD5\u8868\u5F88\u6709\u8DA3"),
        // Thai: vowels and tone marks stack on their consonants.
        Utf8::Encode(U"\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22: \u0E2A\u0E39\u0E15\u0E23\u0E04\u0E39\u0E13 \u0E01\u0E35\u0E48"),
        // Arabic with vowel marks: each mark must sit on its own letter.
        Utf8::Encode(U"\u0645\u064E\u0631\u0652\u062D\u064E\u0628\u064B\u0627 \u0628\u0650\u0643\u064F\u0645\u0652"),
    };
    // The fixture's 64 x 64 frame is too small for these lines, so the test has a canvas of its
    // own.
    HeadlessRenderer canvas(HeadlessOptions{900, 600, true});
    TextRenderer sampleText(canvas, fonts);
    TextStyle sampleStyle;
    sampleStyle.fontSize = 44;
    sampleStyle.color = Color(0.1f, 0.1f, 0.2f, 1);
    canvas.BeginFrame();
    canvas.Clear(Color(1, 0.97f, 0.9f, 1));
    float y = 10;
    for (const std::string& sample : samples) {
        const auto texture = sampleText.Render(sample, sampleStyle);
        // The texture is used right below, so a null one ends the test and names its sample.
        ASSERT_TRUE(texture) << sample;
        const bool rtl = RtlShaper::ContainsRightToLeft(Utf8::Decode(sample));
        // Right-to-left lines end at column 890, 10 pixels from the edge, as the others start at
        // 10. A texture 300 wide begins at 590.
        const float x = rtl ? 890.0f - static_cast<float>(texture->Width()) : 10.0f;
        canvas.DrawTexture(*texture, TextureDraw{.destination = Rect{x, y, static_cast<float>(texture->Width()),
                                                                     static_cast<float>(texture->Height())}});
        // The frame is read back after each line, and only the rows of that line are counted, so
        // ink from earlier lines cannot help a blank one.
        const RgbaImage frame = canvas.ReadPixels();
        int ink = 0;
        for (int py = static_cast<int>(y); py < static_cast<int>(y) + texture->Height(); ++py) {
            // The text has a red value of about 26 and the background 255, so below 100 means
            // mostly ink.
            for (int px = 0; px < frame.width; ++px) ink += frame.At(px, py).r < 100 ? 1 : 0;
        }
        EXPECT_GT(ink, 200) << sample;
        // The next line starts 8 pixels below this one, so their rows do not overlap.
        y += static_cast<float>(texture->Height()) + 8;
    }
    canvas.EndFrame();
    const auto path = Testing::TestDataDir() / "text-samples.png";
    ASSERT_TRUE(canvas.SaveFramePng(path.string()));
    std::cout << "text samples: " << path.string() << "\n";
}

} // namespace
} // namespace Engine
