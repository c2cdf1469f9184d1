/*
 * Checks how a built screen reacts to the language and to the kind of digits: pieces that mirror
 * themselves, a state machine that switches between two digit layouts, the digits in right-to-left
 * text, and labels that share one font size. The fixture starts in English and connects GameState
 * to the localization and to the digit switch of RightToLeftText. A test then builds its objects,
 * runs frames on the application and changes the locale or the digits. Mirrored pieces and font
 * limits are expected to react within the change itself, while the state machine is given a frame
 * to catch up.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Localization/LocalizationSettings.h"
#include "Engine/Storage/MemoryPreferenceStore.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RightToLeftText.h"
#include "Engine/UI/UiFactory.h"
#include "Infrastructure/StateMachine.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/Localization/LocalizationSelectedLocale.h"
#include "Multiplication/Localization/LocalizationStartup.h"
#include "Multiplication/Localization/MinFontSizeContraint.h"
#include "Multiplication/Localization/NumbersFormatStateMachine.h"
#include "Multiplication/Localization/RevertXScaleInRTLLocale.h"
#include "tests/Engine/Localization/LocalizationTestSupport.h"

#include <gtest/gtest.h>

namespace Hollowpine::Tests {
namespace {

using Engine::Locale;
using Engine::LocalizationSettings;
using Multiplication::App::Player::GameNumbersFormat;
using Multiplication::App::Player::GameState;
using namespace Multiplication::Localization;

class RightToLeftLayoutTest : public LocalizationTest {
  protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        Engine::Preferences::SetCurrent(std::make_shared<Engine::MemoryPreferenceStore>());
        GameState::ForgetAll();
        // English is the starting point, so a test that needs a right-to-left language selects it
        // itself, and that counts as a real change.
        LocalizationSettings::SetSelectedLocale(Locale("en"));
        GameState::UseLocalization(std::make_shared<LocalizationSelectedLocale>());
        // From here on a change of the number format is passed to RightToLeftText, which holds one
        // setting shared by its fields.
        GameState::UseEastArabicNumbersSwitch(&Engine::RightToLeftText::SetUseEastArabicNumbers);
    }
    void TearDown() override {
        // Disconnected first, so that clearing the game state below can't call into
        // RightToLeftText any more.
        GameState::UseEastArabicNumbersSwitch(nullptr);
        GameState::UseLocalization(nullptr);
        GameState::ForgetAll();
        // The setting is static and outlives the test. Without this line Eastern digits chosen in
        // one test would show up in the next.
        Engine::RightToLeftText::SetUseEastArabicNumbers(false);
        Engine::Preferences::SetCurrent(nullptr);
        LocalizationTest::TearDown();
    }
    // Builds a 100 by 50 piece on a new canvas and returns its rect. The anchor and position are
    // set before the mirroring component is added, so it meets the piece in its final place.
    // Callers run a frame before they read the result.
    Engine::RectTransform& Piece(Engine::Vector2 anchor, Engine::Vector2 position, RevertXScaleOption when,
                                 bool placement) {
        auto& canvas = Engine::Ui::CreateCanvas("Canvas");
        auto& object = Engine::Ui::CreateRect(canvas, "Piece", {0, 0}, {100, 50});
        auto* rect = object.GetComponent<Engine::RectTransform>();
        rect->Anchor(anchor);
        rect->SetAnchoredPosition(position);
        auto& mirror = object.AddComponent<RevertXScaleInRTLLocale>();
        mirror.whenToRevert = when;
        mirror.mirrorPlacement = placement;
        return *rect;
    }
    // Built before SetUp and destroyed after TearDown, so it exists whenever the fixture or a test
    // creates or uses scene objects.
    Engine::Application app;
};

struct MirrorCase {
    const char* name;
    const char* locale;
    // Set after the locale, as the value the player would pick in that language.
    GameNumbersFormat format;
    RevertXScaleOption when;
    // Expected state after the first frames; the test derives the state after the later change of
    // language from it.
    bool mirrored;
};

class Mirroring : public RightToLeftLayoutTest, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(Mirroring, FollowsTheLanguageAndTheDigits) {
    const MirrorCase& c = GetParam();
    // The language comes before the digits, because a change of language can itself reset the
    // digits and would undo c.format.
    LocalizationSettings::SetSelectedLocale(Locale(c.locale));
    GameState::NumbersFormat().SetValue(c.format);
    auto& rect = Piece({0, 1}, {120, -80}, c.when, true);
    app.RunFrame();
    // A second frame shows that the mirroring is not applied again: flipping twice would bring the
    // scale from -1 back to 1.
    app.RunFrame();
    EXPECT_EQ(rect.GetTransform().LocalScale().x, c.mirrored ? -1.0f : 1.0f);
    // Mirroring the place negates x and turns the horizontal anchor and pivot from 0 to 1. A piece
    // 120 to the right of the left edge ends 120 to the left of the right edge, and y stays at
    // -80.
    EXPECT_EQ(rect.AnchoredPosition().x, c.mirrored ? -120.0f : 120.0f);
    EXPECT_EQ(rect.anchorMin.x, c.mirrored ? 1.0f : 0.0f) << "a top-left piece goes to the top right";
    EXPECT_EQ(rect.pivot.x, c.mirrored ? 1.0f : 0.0f);
    EXPECT_EQ(rect.AnchoredPosition().y, -80.0f);

    // A later change of language turns the built screen round at once, and back to
    // exactly where it was built.
    LocalizationSettings::SetSelectedLocale(Locale(c.mirrored ? "en" : "ar"));
    // True for EnglishDoesNot alone: en to ar turns an RTLLocales piece round. The unmirrored
    // cases with OnlyForEastArabicNumbers have Western digits, so Arabic by itself doesn't turn
    // them. No frame runs before the checks below.
    const bool after = !c.mirrored && c.when == RevertXScaleOption::RTLLocales;
    EXPECT_EQ(rect.GetTransform().LocalScale().x, after ? -1.0f : 1.0f);
    EXPECT_EQ(rect.AnchoredPosition().x, after ? -120.0f : 120.0f);
    EXPECT_EQ(rect.anchorMin.x, after ? 1.0f : 0.0f);
    EXPECT_EQ(rect.pivot.x, after ? 1.0f : 0.0f);
}

TEST_F(RightToLeftLayoutTest, NumberLayoutsTurnWhenEasternDigitsAreChosenAndBackInAnotherLanguage) {
    LocalizationSettings::SetSelectedLocale(Locale("ar"));
    // Centred and with placement off, so the scale is the one thing that can show the turn.
    auto& rect = Piece({0.5f, 0.5f}, {0, 0}, RevertXScaleOption::OnlyForEastArabicNumbers, false);
    app.RunFrame();
    EXPECT_EQ(rect.GetTransform().LocalScale().x, 1.0f);
    GameState::NumbersFormat().SetValue(GameNumbersFormat::EastArabic);
    // Read without a frame in between: the piece has to react to the new value itself.
    EXPECT_EQ(rect.GetTransform().LocalScale().x, -1.0f);
    LocalizationSettings::SetSelectedLocale(Locale("de"));
    // Leaving Arabic resets the digits to Normal, and that in turn brings the layout back.
    EXPECT_EQ(rect.GetTransform().LocalScale().x, 1.0f);
}

// RTLLocales pieces turn in Arabic and Hebrew whatever the digits are. OnlyForEastArabicNumbers
// pieces turn in Arabic when Eastern digits are chosen and stay as built with Western ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, Mirroring,
    ::testing::Values(MirrorCase{"ArabicMirrors", "ar", GameNumbersFormat::Normal, RevertXScaleOption::RTLLocales, true},
                      MirrorCase{"HebrewMirrors", "he", GameNumbersFormat::Normal, RevertXScaleOption::RTLLocales, true},
                      MirrorCase{"EnglishDoesNot", "en", GameNumbersFormat::Normal, RevertXScaleOption::RTLLocales, false},
                      MirrorCase{"ArabicWithWesternDigitsKeepsNumberLayouts", "ar", GameNumbersFormat::Normal,
                                 RevertXScaleOption::OnlyForEastArabicNumbers, false},
                      MirrorCase{"EasternDigitsMirrorNumberLayouts", "ar", GameNumbersFormat::EastArabic,
                                 RevertXScaleOption::OnlyForEastArabicNumbers, true},
                      MirrorCase{"HebrewNeverHasEasternDigits", "he", GameNumbersFormat::Normal,
                                 RevertXScaleOption::OnlyForEastArabicNumbers, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RightToLeftLayoutTest, ThePlaceStaysWhenOnlyThePictureIsMirrored) {
    LocalizationSettings::SetSelectedLocale(Locale("ar"));
    // An offset of -40 from the centre would become 40 if the place were mirrored as well, so the
    // x check below tells the two settings apart.
    auto& rect = Piece({0.5f, 0.5f}, {-40, 0}, RevertXScaleOption::RTLLocales, false);
    app.RunFrame();
    EXPECT_EQ(rect.GetTransform().LocalScale().x, -1.0f);
    EXPECT_EQ(rect.AnchoredPosition().x, -40.0f);
}

TEST_F(RightToLeftLayoutTest, TheDigitsStateMachineFollowsTheDigitsEveryFrame) {
    auto& digits = Engine::CreateObject("Digits");
    auto& western = Engine::CreateObject("Western", &digits).AddComponent<Infrastructure::State>();
    auto& eastern = Engine::CreateObject("Eastern", &digits).AddComponent<Infrastructure::State>();
    digits.AddComponent<Infrastructure::StateMachine>();
    auto& byDigits = digits.AddComponent<NumbersFormatStateMachine>();
    // Both states are assigned before the first frame, in which the component already has to pick
    // one.
    byDigits.normalNumbersState = &western;
    byDigits.eastArabicNumbersState = &eastern;

    app.RunFrame();
    EXPECT_TRUE(western.GetSceneObject().ActiveSelf());

    LocalizationSettings::SetSelectedLocale(Locale("ar"));
    GameState::NumbersFormat().SetValue(GameNumbersFormat::EastArabic);
    // The machine takes up the new digits in a frame, so one has to run between the change and the
    // checks.
    app.RunFrame();
    EXPECT_TRUE(eastern.GetSceneObject().ActiveSelf());
    EXPECT_FALSE(western.GetSceneObject().ActiveSelf());

    // Hebrew resets the digits to Western ones.
    LocalizationSettings::SetSelectedLocale(Locale("he"));
    app.RunFrame();
    EXPECT_TRUE(western.GetSceneObject().ActiveSelf());

    // A value outside the two formats must be refused, not mapped to one of the states.
    EXPECT_THROW((void)byDigits.GetStateForMode(static_cast<GameNumbersFormat>(7)), Engine::NotSupportedException);
    // EXPECT_THROW checks the type but doesn't hand over the exception, so a second call catches
    // it to compare the message, which quotes the number 7.
    try {
        (void)byDigits.GetStateForMode(static_cast<GameNumbersFormat>(7));
    } catch (const Engine::NotSupportedException& error) {
        EXPECT_STREQ(error.what(), "Unsupported '7' numbers format");
    }
}

TEST_F(RightToLeftLayoutTest, TheNumbersFormatSwitchesEasternDigitsForEveryRightToLeftField) {
    LocalizationSettings::SetSelectedLocale(Locale("ar"));
    GameState::NumbersFormat().SetValue(GameNumbersFormat::EastArabic);
    EXPECT_TRUE(Engine::RightToLeftText::UseEastArabicNumbers());
    // Digits are replaced one for one and keep their order: 5 becomes U+0665 and 6 becomes U+0666.
    EXPECT_EQ(Engine::RightToLeftText::GetFixedText("56"), "\u0665\u0666");
    LocalizationSettings::SetSelectedLocale(Locale("he"));
    EXPECT_FALSE(Engine::RightToLeftText::UseEastArabicNumbers()) << "leaving Arabic brings Western digits back";
}

TEST_F(RightToLeftLayoutTest, TextsThatBelongTogetherEndAtTheSmallestSizeUntilTheLanguageChanges) {
    auto& canvas = Engine::Ui::CreateCanvas("Canvas");
    auto& shortLabel = Engine::Ui::CreateText(canvas, "Short", "OK", {0, 0}, {300, 80}, 60);
    auto& longLabel = Engine::Ui::CreateText(canvas, "Long", "Zurück zur Karte", {0, 100}, {300, 80}, 60);
    // Both fields may shrink from 60 to 10. With wrapping off, the long text has to fit the width
    // of 300 on one line, so it is the one expected to need the smaller size.
    for (auto* text : {&shortLabel, &longLabel}) {
        text->autoSize = true;
        text->wrap = false;
        text->minFontSize = 10;
        text->maxFontSize = 60;
    }
    auto& constraint = Engine::CreateObject("Constraint").AddComponent<MinFontSizeContraint>();
    // Filled in before the first frame; an empty list is reported as an error, as the end of this
    // test shows.
    constraint.textFields = {&shortLabel, &longLabel};
    app.RunFrame();
    // Sizes are known once the texts were laid out: a layout pass stands in for a draw.
    (void)shortLabel.PreferredWidth();
    (void)longLabel.PreferredWidth();
    // The sizes found by the layout pass are compared in this frame, and the smaller one becomes
    // the upper limit of both fields.
    app.RunFrame();
    EXPECT_EQ(shortLabel.maxFontSize, longLabel.maxFontSize);
    // The short text could stay larger by itself; its limit must not lie above the size the long
    // one reached.
    EXPECT_LE(shortLabel.maxFontSize, longLabel.FontSize());

    // German may need other sizes than English, so the shared limit is dropped at once, without a
    // frame, and the fields can be measured afresh.
    LocalizationSettings::SetSelectedLocale(Locale("de"));
    EXPECT_EQ(shortLabel.maxFontSize, 60) << "each field has its own largest size back";

    // Recording starts here, so messages from the first half of the test can't satisfy the check
    // below.
    LogRecorder log;
    auto& empty = Engine::CreateObject("Empty").AddComponent<MinFontSizeContraint>();
    app.RunFrame();
    bool reported = false;
    for (const auto& line : log.lines) reported = reported || line.message.find("at least one text field") != std::string::npos;
    EXPECT_TRUE(reported) << "a constraint without texts is a mistake of the screen's author";
    (void)empty;
}

} // namespace
} // namespace Hollowpine::Tests
