/*
 * Checks the question about the digits to use that an Arabic first start brings up, and the cases
 * where it must stay away. StartIn() selects a language, places the initializer and runs two
 * frames; the tests then answer or leave the dialog and look at the stored format, the shown flag
 * and the analytics events. Language settings and the switch for a single run are static and
 * shared between tests, so the fixtures put them back afterwards.
 */
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Localization/LocalizationSettings.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Toggle.h"
#include "Multiplication/App/UI/Dialogs/OkCancelModalDialog.h"
#include "Multiplication/App/UI/NumbersFormat/NumbersFormatInitializer.h"
#include "Multiplication/App/UI/NumbersFormat/NumbersFormatSelectionDialog.h"
#include "Multiplication/Localization/LocalizationStartup.h"
#include "Engine/Storage/IPreferenceStore.h"
#include "tests/Multiplication/App/UI/Dialogs/DialogTestSupport.h"

namespace Hollowpine::Multiplication::App::UI::NumbersFormat {
namespace {

using Dialogs::Testing::DialogFixture;
using Player::GameNumbersFormat;
using Player::GameState;

class NumbersFormatTest : public DialogFixture {
  protected:
    // Reset on both sides: before, so that no language from an earlier test is selected, and
    // after, so that this one's does not stay.
    NumbersFormatTest() { Engine::LocalizationSettings::Reset(); }
    ~NumbersFormatTest() override { Engine::LocalizationSettings::Reset(); }

    void StartIn(const char* locale) {
        // The language has to be selected before the initializer is placed, since it decides by
        // the language whether to ask.
        Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale(locale));
        PlaceNumbersFormatInitializer(Engine::CreateObject("Title"));
        app.RunFrames(2);
    }
    // Sits on the panel inside the same dialog that Question() finds at the root: the digit
    // options are reached through this one, OK and Cancel through the other.
    static NumbersFormatSelectionDialog* Selection() {
        auto* object = Engine::SceneManager::ActiveScene().Find("ModalDialog/OkCancelDialog/Content/Panel");
        return object && object->IsAlive() ? object->GetComponent<NumbersFormatSelectionDialog>() : nullptr;
    }
    static Dialogs::OkCancelModalDialog* Question() {
        auto* object = Engine::SceneManager::ActiveScene().Find("ModalDialog/OkCancelDialog");
        return object && object->IsAlive() ? object->GetComponent<Dialogs::OkCancelModalDialog>() : nullptr;
    }
    void WaitForQuestion() {
        ASSERT_TRUE(app.RunUntil([] { return Question() && Question()->IsWaitingForAnswer(); }, 3.0));
        // The dialog can wait for its answer while it is still fading in, so the fade is given
        // time to end before the taps.
        app.RunFor(0.3);
    }
};

TEST_F(NumbersFormatTest, ArabicFirstStartOffersEasternDigitsAndStoresTheChoice) {
    StartIn("ar");
    // Eastern digits are already in force before anything is answered, so leaving the question
    // without OK keeps them.
    EXPECT_EQ(GameState::NumbersFormat().Value(), GameNumbersFormat::EastArabic);
    WaitForQuestion();
    ASSERT_NE(Selection(), nullptr);
    EXPECT_TRUE(Selection()->eastArabicNumbersOption->IsOn());
    TapOn(*Selection()->normalNumbersOption);
    TapOn(*Question()->okButton);
    EXPECT_EQ(GameState::NumbersFormat().Value(), GameNumbersFormat::Normal);
    const auto events = analytics->Named("NumbersFormatSelected");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(*events[0].parameters.Find("numbersFormat"), "Normal");
    // The choice and the event were checked right after the tap; here the closing animation is
    // allowed to finish.
    ASSERT_TRUE(app.RunUntil([] { return Question() == nullptr; }, 3.0));
    EXPECT_TRUE(NumbersFormatInitializer::IsInitialDialogWasShown());
}

TEST_F(NumbersFormatTest, LeftWithoutOkKeepsEasternDigitsAndIsNotAskedAgain) {
    StartIn("ar");
    WaitForQuestion();
    PressBack();
    ASSERT_TRUE(app.RunUntil([] { return Question() == nullptr; }, 3.0));
    EXPECT_EQ(GameState::NumbersFormat().Value(), GameNumbersFormat::EastArabic);
    EXPECT_TRUE(NumbersFormatInitializer::IsInitialDialogWasShown());
    EXPECT_TRUE(analytics->Named("NumbersFormatSelected").empty());
}

TEST_F(NumbersFormatTest, AnotherFirstLanguageIsNeverAsked) {
    StartIn("de");
    app.RunFor(1.0);
    EXPECT_EQ(Question(), nullptr);
    // The flag is set although no dialog appeared: it records that the first start has been dealt
    // with, not that a question was seen.
    EXPECT_TRUE(NumbersFormatInitializer::IsInitialDialogWasShown());
    EXPECT_EQ(GameState::NumbersFormat().Value(), GameNumbersFormat::Normal);
}

// A tester's --language run: the stored choice is used and nothing is asked or written.
class TestersLanguageTest : public NumbersFormatTest, public ::testing::WithParamInterface<const char*> {
  protected:
    // Set before StartIn() can place the initializer, and cleared in the destructor so that later
    // tests store their choices again.
    TestersLanguageTest() { Localization::LocalizationStartup::SetLanguageIsForThisRunOnly(true); }
    ~TestersLanguageTest() override { Localization::LocalizationStartup::SetLanguageIsForThisRunOnly(false); }
};

TEST_P(TestersLanguageTest, AsksNothingAndStoresNothing) {
    StartIn(GetParam());
    app.RunFor(1.0);
    EXPECT_EQ(Question(), nullptr);
    EXPECT_EQ(GameState::NumbersFormat().Value(), GameNumbersFormat::Normal);
    // Looks at the keys themselves, because the format reads as Normal both when it was stored so
    // and when nothing was stored.
    EXPECT_FALSE(Engine::Preferences::Current().HasKey(NumbersFormatInitializer::InitialDialogShownKey));
    EXPECT_FALSE(Engine::Preferences::Current().HasKey(GameState::NumbersFormatKey));
}

// Both languages would leave a trace in an ordinary first start: "ar" asks the question, and "de"
// sets the shown flag without asking.
INSTANTIATE_TEST_SUITE_P(Languages, TestersLanguageTest, ::testing::Values("ar", "de"));

} // namespace
} // namespace Hollowpine::Multiplication::App::UI::NumbersFormat
