/*
 * Checks how a RightToLeftText field takes its direction, alignment, digits and font size from the
 * selected locale, and how a line of several colours is drawn. Tests make a field, run a frame in
 * English, switch the locale and read the field; the last one also renders and inspects the
 * pixels. The locale and the digit flag are static and shared by all fields, so the fixture starts
 * from English and resets both at the end.
 */
#include "Engine/UI/RightToLeftText.h"

#include "Engine/Localization/LocalizationSettings.h"
#include "Engine/Render/HeadlessRenderer.h"
#include "Engine/Render/LookHash.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/SceneRenderer.h"
#include "Engine/UI/UiFactory.h"
#include "UiTestSupport.h"

#include <string>

namespace Engine {
namespace {

// Shows what the field would draw.
class ProbeText : public RightToLeftText {
  public:
    using RightToLeftText::ShownText;
};

class RightToLeftTextTest : public Testing::UiTest {
  protected:
    RightToLeftTextTest() { LocalizationSettings::SetSelectedLocale(Locale("en")); }
    ~RightToLeftTextTest() override {
        // Both settings outlive the scene and would otherwise carry over into the next test of the
        // same run.
        RightToLeftText::SetUseEastArabicNumbers(false);
        LocalizationSettings::Reset();
    }

    // The alignment is set before the first frame and so counts as the authored one, to which the
    // field returns in a left-to-right locale.
    ProbeText& Make(std::string value, TextAlignment alignment = TextAlignment::Left) {
        auto& object = Ui::CreateRect(canvas, "Text", {0, 0}, {1600, 120});
        auto& text = object.AddComponent<ProbeText>();
        text.SetText(std::move(value));
        text.alignment = alignment;
        text.color = Color::White();
        return text;
    }
    // Condenses the look of a field into one number; a different number stands for a field that
    // has to be drawn again.
    static std::uint64_t Look(const Text& text) {
        LookHash hash;
        text.HashLook(hash);
        return hash.Value();
    }

    // Half the canvas size in each direction, so one pixel covers two canvas units.
    HeadlessRenderer headless{HeadlessOptions{960, 540, true}};
    SceneRenderer scene{headless};
    SceneObject& canvas = Ui::CreateCanvas("Canvas");
};

// Direction and alignment are expected separately because they can part ways: Hebrew with its
// switch off still moves to the right but reads left to right.
struct LocaleCase {
    const char* name;
    const char* code;
    bool disableForHebrew;
    TextAlignment authored;
    bool expectRightToLeft;
    TextAlignment expectAlignment;
};

class FollowsTheLocale : public RightToLeftTextTest, public ::testing::WithParamInterface<LocaleCase> {};

TEST_P(FollowsTheLocale, DirectionAndAlignmentComeFromTheLanguage) {
    const LocaleCase& c = GetParam();
    ProbeText& text = Make("abc", c.authored);
    text.disableRTLForHebrewText = c.disableForHebrew;
    app.RunFrame();
    LocalizationSettings::SetSelectedLocale(Locale(c.code));
    // Read straight after the switch, without a frame: the field reacts to the change of locale
    // itself.
    EXPECT_EQ(text.rightToLeft, c.expectRightToLeft);
    EXPECT_EQ(text.alignment, c.expectAlignment);

    // Back in English everything is as authored.
    LocalizationSettings::SetSelectedLocale(Locale("en"));
    EXPECT_FALSE(text.rightToLeft);
    EXPECT_EQ(text.alignment, c.authored);
}

// Of these languages ar and he turn a field round; fa is expected to leave it as it is. The Hebrew
// switch has no effect on Arabic, and centred text has no side to change.
INSTANTIATE_TEST_SUITE_P(
    Locales, FollowsTheLocale,
    ::testing::Values(
        LocaleCase{"Arabic", "ar", false, TextAlignment::Left, true, TextAlignment::Right},
        LocaleCase{"Hebrew", "he", false, TextAlignment::Left, true, TextAlignment::Right},
        // Left to right in Hebrew, but still on the right like the rest of the screen.
        LocaleCase{"HebrewTurnedOff", "he", true, TextAlignment::Left, false, TextAlignment::Right},
        LocaleCase{"ArabicTurnedOffForHebrewOnly", "ar", true, TextAlignment::Left, true, TextAlignment::Right},
        LocaleCase{"CentredStaysCentred", "ar", false, TextAlignment::Center, true, TextAlignment::Center},
        LocaleCase{"German", "de", false, TextAlignment::Left, false, TextAlignment::Left},
        LocaleCase{"Persian", "fa", false, TextAlignment::Left, false, TextAlignment::Left}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RightToLeftTextTest, KeepsItsAlignmentWhenAskedAndItsDirectionWhenNotFollowing) {
    ProbeText& kept = Make("abc");
    // Keeps the alignment alone; the direction still turns. The flag on the other field switches
    // off both.
    kept.preserveHorizontalAlignment = true;
    ProbeText& fixed = Make("abc");
    fixed.switchRTLModeBaseOnSelectedLocale = false;
    app.RunFrame();
    LocalizationSettings::SetSelectedLocale(Locale("ar"));
    EXPECT_TRUE(kept.rightToLeft);
    EXPECT_EQ(kept.alignment, TextAlignment::Left);
    EXPECT_FALSE(fixed.rightToLeft) << "a field that does not follow the locale is left alone";
    EXPECT_EQ(fixed.alignment, TextAlignment::Left);
}

TEST_F(RightToLeftTextTest, DigitsTurnEasternOnlyInRightToLeftFieldsWhileTheFlagIsOn) {
    ProbeText& arabic = Make("7 × 8 = 56");
    ProbeText& latin = Make("7 × 8 = 56");
    // Stays left to right under the Arabic locale, so it shows that the digit flag by itself is
    // not enough to change the digits.
    latin.switchRTLModeBaseOnSelectedLocale = false;
    app.RunFrame();
    LocalizationSettings::SetSelectedLocale(Locale("ar"));
    EXPECT_EQ(arabic.ShownText(), "7 × 8 = 56") << "Western digits until the numbers format asks";

    // Taken after the change of locale, so a different value later can come from the digit flag
    // alone.
    const std::uint64_t before = Look(arabic);
    RightToLeftText::SetUseEastArabicNumbers(true);
    // Each digit is replaced by U+0660 plus its value, 7 becoming U+0667. The order of the
    // characters stays the same.
    EXPECT_EQ(arabic.ShownText(), "\u0667 × \u0668 = \u0665\u0666");
    EXPECT_EQ(arabic.GetText(), "7 × 8 = 56") << "the game's own text is kept";
    EXPECT_NE(Look(arabic), before) << "the screen is drawn again";
    EXPECT_EQ(latin.ShownText(), "7 × 8 = 56");

    // The flag is still on here, so the static conversion can be checked without a field.
    EXPECT_EQ(RightToLeftText::GetFixedText(""), "");
    EXPECT_EQ(RightToLeftText::GetFixedText("0123456789"), "\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669");
}

TEST_F(RightToLeftTextTest, ZeroWidthNonJoinersAreDroppedOnlyFromLeftToRightText) {
    // One such character on each side of the multiplication sign; they have no width, so the two
    // strings look alike and differ only in content.
    const std::string line = "7 \u200C×\u200C 8";
    ProbeText& text = Make(line);
    app.RunFrame();
    EXPECT_EQ(text.ShownText(), "7 × 8");
    LocalizationSettings::SetSelectedLocale(Locale("he"));
    EXPECT_EQ(text.ShownText(), line) << "right to left keeps them for the shaper";
}

TEST_F(RightToLeftTextTest, ArabicForcesItsOwnFontSize) {
    ProbeText& text = Make("abc");
    text.autoSize = true;
    text.fontSize = 40;
    text.arabicFontSize = 30;
    app.RunFrame();
    LocalizationSettings::SetSelectedLocale(Locale("he"));
    // Hebrew turns the direction too, but leaves the sizing alone. Arabic replaces the size of 40
    // with 30 and turns automatic sizing off, which could otherwise pick another size.
    EXPECT_TRUE(text.autoSize) << "only Arabic";
    LocalizationSettings::SetSelectedLocale(Locale("ar"));
    EXPECT_FALSE(text.autoSize);
    EXPECT_EQ(text.fontSize, 30);
}

TEST_F(RightToLeftTextTest, PiecesOfSeveralStylesFollowEachOtherFromTheRight) {
    // The first word (logical order) is red; in a right-to-left field it is drawn
    // rightmost, and the whole line sits on the right of the box.
    ProbeText& text = Make("<color=#ff0000>שלום</color> עולם");
    ASSERT_TRUE(text.richText);
    app.RunFrame();
    LocalizationSettings::SetSelectedLocale(Locale("he"));
    app.RunFrame();
    scene.RenderFrame();
    const RgbaImage frame = headless.ReadPixels();
    // Start values outside the picture: if no red or no white pixel is found, the two assertions
    // below stop the test before positions are compared.
    int redRight = -1, whiteLeft = frame.width, inkRight = -1;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const auto p = frame.At(x, y);
            // Red needs a low green value and white a high one. Blended edge pixels with green in
            // between count as ink alone, so they cannot blur the border between the words.
            if (p.r > 160 && p.g < 80) redRight = std::max(redRight, x);
            if (p.r > 160 && p.g > 160) whiteLeft = std::min(whiteLeft, x);
            if (p.r > 160) inkRight = std::max(inkRight, x);
        }
    ASSERT_GE(redRight, 0);
    ASSERT_LT(whiteLeft, frame.width);
    // 480 is the middle of the 960 px wide frame.
    EXPECT_GT(whiteLeft, 480) << "the line is on the right half";
    EXPECT_EQ(redRight, inkRight) << "the first word ends the line on the right";
}

} // namespace
} // namespace Engine
