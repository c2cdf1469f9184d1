/*
 * These tests run the choice of the game mode, both the question at the first start and the later
 * change with its confirmations, against real dialogs and a fresh game state. The flow under test
 * is a task that opens one dialog after another; the helpers wait for the dialog that is due, tap
 * in it and let the task go on. The outcome is read from the game state, the store and the
 * recorded analytics events. The locale and the "was shown" flag have to be set before the
 * first-start flow begins, since they decide what it does.
 */
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Localization/LocalizationSettings.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Toggle.h"
#include "Multiplication/App/UI/CustomMode/CustomModeConfirmationDialog.h"
#include "Multiplication/App/UI/Dialogs/OkCancelModalDialog.h"
#include "Multiplication/App/UI/GameMode/GameModeDialogs.h"
#include "Multiplication/App/UI/GameMode/GameModeSelectionDialog.h"
#include "Multiplication/App/UI/GameMode/GameModeToggle.h"
#include "tests/Multiplication/App/UI/Dialogs/DialogTestSupport.h"

namespace Hollowpine::Multiplication::App::UI::GameMode {
namespace {

using Dialogs::Testing::DialogFixture;
using Multiplication::GameMode;
using Player::GameState;

class GameModeTest : public DialogFixture {
  protected:
    // The selected locale lives outside the fixture, so it is reset before and after a test to
    // keep one language from leaking into the next.
    GameModeTest() { Engine::LocalizationSettings::Reset(); }
    ~GameModeTest() override { Engine::LocalizationSettings::Reset(); }

    // Gives null both for a path that is not there and for an object already destroyed.
    static Engine::SceneObject* Find(const std::string& path) {
        auto* object = Engine::SceneManager::ActiveScene().Find(path);
        return object && object->IsAlive() ? object : nullptr;
    }
    static GameModeSelectionDialog* ModeDialog() {
        auto* object = Find("ModalDialog/GameModeDialog");
        return object ? object->GetComponent<GameModeSelectionDialog>() : nullptr;
    }
    // Waits until the mode dialog takes taps, then picks the mode and presses OK.
    void Choose(GameMode mode) {
        ASSERT_TRUE(app.RunUntil([] { return ModeDialog() && ModeDialog()->okButton->IsInteractable() &&
                                             ModeDialog()->content->ActiveSelf(); },
                                 3.0));
        // Active content does not yet mean a finished opening, so half a second more passes before
        // the taps.
        app.RunFor(0.5);
        // The toggles are searched by their mode, so their order in the dialog does not matter
        // here.
        for (const auto& toggle : ModeDialog()->modeToggles)
            if (toggle->Mode() == mode) TapOn(*toggle->toggle);
        TapOn(*ModeDialog()->okButton);
    }
    // The OK/Cancel question asked on top, once it takes taps.
    Dialogs::OkCancelModalDialog& Question() {
        Dialogs::OkCancelModalDialog* found = nullptr;
        // EXPECT stands here because the ASSERT macros need a function that returns void.
        EXPECT_TRUE(app.RunUntil(
            [&] {
                auto* layer = Engine::SceneManager::ActiveScene().Find("ModalDialog/OkCancelDialog");
                found = layer && layer->IsAlive() ? layer->GetComponent<Dialogs::OkCancelModalDialog>() : nullptr;
                return found && found->IsWaitingForAnswer();
            },
            3.0));
        return *found;
    }
    // Leaves traces a reset would remove: section 3, level 2, and one error for 7 x 8. Both ids
    // differ from 1, the values that ProgressWasReset looks for.
    void PlayedSomething() {
        GameState::Progress().SetActiveSectionAndLevel(3, 2, true);
        GameState::Statistics()->OnAnsweredIncorrectly(7, 8);
    }
    bool ProgressWasReset() {
        return GameState::Progress().ActiveSectionId() == 1 && GameState::Progress().ActiveLevelId() == 1;
    }
    int ModeChangedEvents() const { return static_cast<int>(analytics->Named("GameModeChanged").size()); }
};

// One language with the mode it preselects and whether the dialog appears; the name becomes the
// suffix of the test's name.
struct FirstStartCase {
    const char* name;
    const char* locale;
    GameMode preselected;
    bool asks;
};

class FirstStartTest : public GameModeTest, public ::testing::WithParamInterface<FirstStartCase> {};

TEST_P(FirstStartTest, PreselectsByLanguageAndAsksOnlyOnce) {
    Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale(GetParam().locale));
    // The flag must be written as false, because a missing one reads as already answered and the
    // flow would end without asking.
    GameModeSelectionDialog::SetWasShownAtAppStartup(false);
    auto first = ShowFirstStartModeChoiceAsync();
    app.RunFrames(2);
    // The mode is already in place before an answer, and also for a language that is not asked.
    EXPECT_EQ(GameState::Mode().Value(), GetParam().preselected);
    if (GetParam().asks) {
        ASSERT_NE(ModeDialog(), nullptr);
        // The flag stays false while the question is open, so leaving it unanswered brings it back
        // at the next start.
        EXPECT_FALSE(GameModeSelectionDialog::WasShownAtAppStartup());
        // Confirming the preselection stores it.
        ASSERT_TRUE(app.RunUntil([] { return ModeDialog() && ModeDialog()->content->ActiveSelf(); }, 3.0));
        app.RunFor(0.5);
        TapOn(*ModeDialog()->okButton);
        // The first choice is reported even though OK merely confirms the preselected mode. In the
        // later change flow, confirming the current mode reports nothing.
        ASSERT_EQ(ModeChangedEvents(), 1);
        EXPECT_EQ(*analytics->Named("GameModeChanged")[0].parameters.Find("initial"), "True");
    } else {
        EXPECT_EQ(ModeDialog(), nullptr);
    }
    ASSERT_TRUE(app.RunUntil([&] { return first.IsCompleted(); }, 3.0));
    EXPECT_EQ(GameState::Mode().Value(), GetParam().preselected);
    // This holds for Japanese too: the flag is set although no dialog appeared.
    EXPECT_TRUE(GameModeSelectionDialog::WasShownAtAppStartup());
    app.RunFrame();
    EXPECT_EQ(ModeDialog(), nullptr);

    auto again = ShowFirstStartModeChoiceAsync();
    // No frame runs between the call and this check, so the second call must finish at once.
    EXPECT_TRUE(again.IsCompleted());
}

INSTANTIATE_TEST_SUITE_P(Languages, FirstStartTest,
                         ::testing::Values(FirstStartCase{"English", "en", GameMode::x12, true},
                                           FirstStartCase{"German", "de", GameMode::x10, true},
                                           FirstStartCase{"Japanese", "ja", GameMode::x10, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameModeTest, ALeftFirstStartQuestionComesAgain) {
    Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale("en"));
    GameModeSelectionDialog::SetWasShownAtAppStartup(false);
    auto first = ShowFirstStartModeChoiceAsync();
    ASSERT_TRUE(app.RunUntil([] { return ModeDialog() && ModeDialog()->content->ActiveSelf(); }, 3.0));
    app.RunFor(0.5);
    // Going back ends the task like an answer does, but the flag keeps its false value.
    PressBack();
    ASSERT_TRUE(app.RunUntil([&] { return first.IsCompleted(); }, 3.0));
    EXPECT_FALSE(GameModeSelectionDialog::WasShownAtAppStartup());
}

// The fixture's store is empty, so this reads a flag that was never written.
TEST_F(GameModeTest, AMissingFlagReadsAsAnswered) { EXPECT_TRUE(GameModeSelectionDialog::WasShownAtAppStartup()); }

TEST_F(GameModeTest, ConfirmingTheCurrentModeChangesAndAsksNothing) {
    PlayedSomething();
    auto change = ChangeGameModeWithConfirmationsAsync();
    // x12 is the mode of a fresh game state, so this picks what is already set. The task then ends
    // without a second dialog; a question would leave it waiting and fail the wait below.
    Choose(GameMode::x12);
    ASSERT_TRUE(app.RunUntil([&] { return change.IsCompleted(); }, 3.0));
    EXPECT_EQ(GameState::Mode().Value(), GameMode::x12);
    EXPECT_FALSE(ProgressWasReset());
    EXPECT_EQ(ModeChangedEvents(), 0);
}

TEST_F(GameModeTest, OtherTablesAfterTheResetQuestionStartAfresh) {
    PlayedSomething();
    // Makes sure the error was counted, since the zero expected after the reset would otherwise
    // prove nothing.
    ASSERT_EQ(GameState::Statistics()->Item(7, 8).NumberOfErrors(), 1);
    auto change = ChangeGameModeWithConfirmationsAsync();
    Choose(GameMode::x10);
    // Question waits for the second dialog, which the flow opens once the mode has been confirmed.
    TapOn(*Question().okButton);
    ASSERT_TRUE(app.RunUntil([&] { return change.IsCompleted(); }, 3.0));
    EXPECT_EQ(GameState::Mode().Value(), GameMode::x10);
    // The store holds the mode as text, so a renamed value would no longer match what an earlier
    // run saved.
    EXPECT_EQ(store->GetString(GameState::GameModeKey), "x10");
    EXPECT_TRUE(ProgressWasReset());
    EXPECT_EQ(GameState::Statistics()->Item(7, 8).NumberOfErrors(), 0);
    EXPECT_EQ(*analytics->Named("GameModeChanged")[0].parameters.Find("initial"), "False");
}

TEST_F(GameModeTest, DecliningTheResetChangesNothing) {
    PlayedSomething();
    auto change = ChangeGameModeWithConfirmationsAsync();
    Choose(GameMode::x10);
    // Cancelling the question drops the mode picked before it as well: x12 stays, although x10 was
    // confirmed in the first dialog.
    TapOn(*Question().cancelButton);
    ASSERT_TRUE(app.RunUntil([&] { return change.IsCompleted(); }, 3.0));
    EXPECT_EQ(GameState::Mode().Value(), GameMode::x12);
    EXPECT_FALSE(ProgressWasReset());
    EXPECT_EQ(ModeChangedEvents(), 0);
}

TEST_F(GameModeTest, TheOwnChoiceWithKeepChangesOnlyTheMode) {
    PlayedSomething();
    auto change = ChangeGameModeWithConfirmationsAsync();
    // The custom mode leads to a confirmation dialog of its own instead of the OK/Cancel question.
    Choose(GameMode::Custom);
    CustomMode::CustomModeConfirmationDialog* confirmation = nullptr;
    ASSERT_TRUE(app.RunUntil(
        [&] {
            auto* object = Find("ModalDialog/CustomModeConfirmation");
            // Assigned anew on each poll, so after the wait it points to the dialog that satisfied
            // the condition.
            confirmation = object ? object->GetComponent<CustomMode::CustomModeConfirmationDialog>() : nullptr;
            return confirmation && confirmation->content->ActiveSelf();
        },
        3.0));
    app.RunFor(0.5);
    // Keeping the progress is the preset. The test does not touch the toggle and relies on this
    // for the progress to survive.
    ASSERT_TRUE(confirmation->keepProgressToggle->IsOn());
    TapOn(*confirmation->proceedButton);
    ASSERT_TRUE(app.RunUntil([&] { return change.IsCompleted(); }, 3.0));
    EXPECT_EQ(GameState::Mode().Value(), GameMode::Custom);
    EXPECT_FALSE(ProgressWasReset());
}

} // namespace
} // namespace Hollowpine::Multiplication::App::UI::GameMode
