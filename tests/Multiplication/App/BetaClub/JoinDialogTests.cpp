/*
 * Drives the join dialog through its field and buttons, with the real join request replaced by a
 * wait that the test ends itself. A press on OK or on try again reaches the `join` callback, which
 * notes the address in `sent` and then waits on `pending` until Reply gives an outcome. The
 * helpers run frames after each action so that the dialog can react before anything is checked.
 */
#include "Engine/Async/CompletionSource.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Localization/LocalizationSettings.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/UiFactory.h"
#include "Multiplication/App/BetaClub/JoinBetaTestersProgramDialog.h"
#include "tests/Multiplication/Scenes/SceneTestWorld.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace BetaClub = Hollowpine::Multiplication::App::BetaClub;
using BetaClub::JoinOutcome;
using Hollowpine::Multiplication::App::UI::Dialogs::ModalDialogResult;

namespace {

class JoinDialogTest : public Hollowpine::Tests::SceneTestWorld {
  protected:
    void SetUp() override {
        SceneTestWorld::SetUp();
        auto& canvas = Engine::Ui::CreateCanvas("Canvas");
        auto& root = BetaClub::JoinDialogTemplate()(canvas);
        dialog = root.GetComponent<BetaClub::JoinBetaTestersProgramDialog>();
        // The lambda is no coroutine itself, it only returns the task of Answer. So the address is
        // noted as soon as the dialog calls, and sent.size() counts requests started, answered or
        // not.
        dialog->join = [this](std::string email) -> Engine::Task<JoinOutcome> {
            sent.push_back(email);
            return Answer();
        };
        app.RunFrames(2);
    }
    Engine::Task<JoinOutcome> Answer() { co_return co_await pending; }
    void Type(const std::string& text) {
        dialog->emailInputField->SetText(text);
        app.RunFrames(1);
    }
    void Press(const Engine::Ref<Engine::Button>& button) {
        button->Press();
        app.RunFrames(2);
    }
    // Answers the request under way.
    void Reply(JoinOutcome outcome) {
        // The order matters: the copy keeps hold of the source being waited on, and a fresh one
        // takes its place before the answer is given. A request started later, as by try again,
        // then waits for its own answer instead of finding the old one.
        auto waiting = pending;
        pending = Engine::CompletionSource<JoinOutcome>();
        waiting.TrySetResult(outcome);
        app.RunFrames(2);
    }

    BetaClub::JoinBetaTestersProgramDialog* dialog = nullptr;
    Engine::CompletionSource<JoinOutcome> pending;
    std::vector<std::string> sent;
};

TEST_F(JoinDialogTest, OkIsUsableOnlyForAnAddress) {
    auto shown = dialog->Show(true);
    app.RunFrames(2);
    EXPECT_FALSE(dialog->okButton->Interactable());
    Type("parent.example.org");
    EXPECT_FALSE(dialog->okButton->Interactable());
    // Differs from the refused text in one character, the @ in place of a dot.
    Type("parent@example.org");
    EXPECT_TRUE(dialog->okButton->Interactable());
    Press(dialog->cancelButton);
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_EQ(shown.Result(), ModalDialogResult::Cancel);
    EXPECT_TRUE(sent.empty());
}

TEST_F(JoinDialogTest, FailureKeepsTheFormAndTryAgainSendsOnceMore) {
    auto shown = dialog->Show(true);
    app.RunFrames(2);
    Type("parent@example.org");
    Press(dialog->okButton);
    ASSERT_EQ(sent.size(), 1u);
    Reply(JoinOutcome::Failed);
    EXPECT_TRUE(dialog->tryAgainButton->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(dialog->cancelButton->GetSceneObject().ActiveSelf());
    EXPECT_EQ(dialog->UserEmail(), "parent@example.org");
    // Five seconds with no press must leave the count at one; the second request comes from the
    // button alone, with the address still in the form.
    app.RunFor(5.0);
    EXPECT_EQ(sent.size(), 1u) << "nothing is retried by itself";
    Press(dialog->tryAgainButton);
    ASSERT_EQ(sent.size(), 2u);
    Reply(JoinOutcome::Joined);
    EXPECT_TRUE(dialog->finishButton->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(dialog->cancelButton->GetSceneObject().ActiveSelf());
    Press(dialog->finishButton);
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_EQ(shown.Result(), ModalDialogResult::Ok);
}

TEST_F(JoinDialogTest, CancelWhileWaitingEndsTheDialogWhateverTheLateAnswer) {
    auto shown = dialog->Show(true);
    app.RunFrames(2);
    Type("parent@example.org");
    Press(dialog->okButton);
    Press(dialog->cancelButton);
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_EQ(shown.Result(), ModalDialogResult::Cancel);
    // The request is answered only now, after the dialog has ended with Cancel. A Joined that
    // arrives this late must not bring up the finish button.
    Reply(JoinOutcome::Joined);
    EXPECT_FALSE(dialog->finishButton->GetSceneObject().ActiveSelf());
}

TEST_F(JoinDialogTest, ReadersOfOtherLanguagesAreToldTheClubWritesInEnglish) {
    // The selected locale is shared beyond this dialog, so it is put back at the end. The ASSERT
    // on the note stands before the first change, so a stop there leaves nothing to restore.
    const auto before = Engine::LocalizationSettings::SelectedLocale();
    auto shown = dialog->Show(true);
    app.RunFrames(3);
    // Looked up by its path, so renaming or moving an object on the way to the note in the dialog
    // template makes this null.
    auto* note = dialog->GetSceneObject().Find("Content/Panel/LanguageNote/OtherLanguage");
    ASSERT_NE(note, nullptr);
    Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale("de"));
    app.RunFrames(1);
    EXPECT_TRUE(note->ActiveSelf());
    Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale("en"));
    app.RunFrames(1);
    EXPECT_FALSE(note->ActiveSelf());
    Engine::LocalizationSettings::SetSelectedLocale(before);
}

} // namespace
