/*
 * Checks the life of a modal dialog: hidden, fading in, waiting for an answer, closing and gone,
 * and who owns taps and the back key meanwhile. The first group builds an OK/Cancel dialog
 * directly on a layer and steers Show() itself; the second goes through ModalDialogManager, which
 * creates and removes the dialog. Show() returns a task that ends with Ok, Cancel or Aborted, and
 * the tests run frames until it completes. The last test uses two applications in turn to show
 * that a back key claim does not pass from one run to the next.
 */
#include "DialogTestSupport.h"
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/UiFactory.h"
#include "Multiplication/App/UI/Dialogs/DialogFrame.h"
#include "Engine/Core/Application.h"
#include "Multiplication/App/UI/Dialogs/ModalBackKey.h"
#include "Multiplication/App/UI/Dialogs/ModalDialogManager.h"
#include "Multiplication/App/UI/Dialogs/OkCancelModalDialog.h"

namespace Hollowpine::Multiplication::App::UI::Dialogs::Testing {
namespace {

// Builds the dialog without the manager, so a test can choose the arguments of Show(), change the
// timelines beforehand and destroy the layer at a chosen moment.
class OkCancelDialogTest : public DialogFixture {
  protected:
    OkCancelDialogTest() {
        layer = &ModalDialogManager::CreateDialogLayer();
        dialog = &BuildOkCancelDialog(*layer, {});
        app.RunFrame();
    }

    // Runs until the dialog listens for its answer.
    void RunUntilWaiting() { ASSERT_TRUE(app.RunUntil([this] { return dialog->IsWaitingForAnswer(); }, 3.0)); }
    bool ContentShown() const { return dialog->content->ActiveSelf(); }

    // The dialog lives under this layer, so destroying the layer takes the dialog with it. After
    // that a test may look at the task, but no longer at the dialog pointer.
    Engine::SceneObject* layer = nullptr;
    OkCancelModalDialog* dialog = nullptr;
};

TEST_F(OkCancelDialogTest, IsHiddenUntilShown) { EXPECT_FALSE(ContentShown()); }

TEST_F(OkCancelDialogTest, ConfirmedWithAutoHidePlaysTheClosingThenHides) {
    auto shown = dialog->Show(true);
    RunUntilWaiting();
    EXPECT_TRUE(ContentShown());
    TapOn(*dialog->okButton);
    // The closing fade is still under way.
    EXPECT_FALSE(shown.IsCompleted());
    EXPECT_TRUE(ContentShown());
    ASSERT_TRUE(app.RunUntil([&] { return shown.IsCompleted(); }, 2.0));
    EXPECT_EQ(shown.Result(), ModalDialogResult::Ok);
    EXPECT_FALSE(ContentShown());
}

TEST_F(OkCancelDialogTest, WithoutClosingAnimationHidesAtOnce) {
    // With no closing timeline there is nothing to wait for: the task must be complete straight
    // after the tap, with no further frames run, and the content already hidden.
    dialog->hideTimeline = nullptr;
    auto shown = dialog->Show(true);
    RunUntilWaiting();
    TapOn(*dialog->cancelButton);
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_EQ(shown.Result(), ModalDialogResult::Cancel);
    EXPECT_FALSE(ContentShown());
}

TEST_F(OkCancelDialogTest, WithoutAutoHideAnswersAtTheFirstTapAndStaysVisible) {
    auto shown = dialog->Show(false);
    RunUntilWaiting();
    TapOn(*dialog->cancelButton);
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_EQ(shown.Result(), ModalDialogResult::Cancel);
    // A whole second passes so that a hide which merely came late would be noticed.
    app.RunFor(1.0);
    EXPECT_TRUE(ContentShown());
}

TEST_F(OkCancelDialogTest, BackKeyCancelsAndBelongsToTheDialogMeanwhile) {
    EXPECT_FALSE(ModalBackKey::IsTaken());
    auto shown = dialog->Show(true);
    RunUntilWaiting();
    EXPECT_TRUE(ModalBackKey::IsTaken());
    PressBack();
    // The press that closed the dialog is not the screen's any more.
    EXPECT_TRUE(ModalBackKey::IsTaken());
    ASSERT_TRUE(app.RunUntil([&] { return shown.IsCompleted(); }, 2.0));
    EXPECT_EQ(shown.Result(), ModalDialogResult::Cancel);
    EXPECT_FALSE(ModalBackKey::IsTaken());
}

TEST_F(OkCancelDialogTest, DestroyedWhileWaitingEndsAbortedWithoutTouchingTheContent) {
    auto shown = dialog->Show(true);
    RunUntilWaiting();
    // Destroyed in the middle of the wait, so no button or key will ever answer. The task must
    // still end, or whoever awaits it would hang.
    Engine::Destroy(layer);
    ASSERT_TRUE(app.RunUntil([&] { return shown.IsCompleted(); }, 1.0));
    EXPECT_EQ(shown.Result(), ModalDialogResult::Aborted);
    // One more frame gives anything left over from the dialog a chance to run before the back key
    // is checked.
    app.RunFrame();
    EXPECT_FALSE(ModalBackKey::IsTaken());
}

TEST_F(OkCancelDialogTest, DestroyedWhileOpeningEndsAborted) {
    auto shown = dialog->Show(true);
    app.RunFrames(2);
    // Guards the setup: if the fade were over after two frames, the test would repeat the case of
    // a dialog that is already waiting.
    ASSERT_TRUE(dialog->showTimeline->IsPlaying()) << "still fading in";
    Engine::Destroy(layer);
    ASSERT_TRUE(app.RunUntil([&] { return shown.IsCompleted(); }, 1.0));
    EXPECT_EQ(shown.Result(), ModalDialogResult::Aborted);
}

TEST_F(OkCancelDialogTest, ATapWhileItFadesInIsTheAnswer) {
    auto shown = dialog->Show(true);
    app.RunFrames(2);
    ASSERT_TRUE(dialog->showTimeline->IsPlaying());
    // The tap comes before the fade has finished and there is no second one, so it must be
    // remembered or handled at once for the task to complete.
    TapOn(*dialog->okButton);
    ASSERT_TRUE(app.RunUntil([&] { return shown.IsCompleted(); }, 2.0));
    EXPECT_EQ(shown.Result(), ModalDialogResult::Ok);
    EXPECT_FALSE(ContentShown());
    EXPECT_FALSE(ModalBackKey::IsTaken()) << "the back key is free again";
}

TEST_F(OkCancelDialogTest, TheDimmedScreenBehindTakesNoTaps) {
    auto& canvas = Engine::Ui::CreateCanvas("Screen");
    auto& behind = Engine::Ui::CreateButton(canvas, "Behind", "", {-800, -420}, {200, 150});
    int taps = 0;
    auto counting = behind.OnClickAsObservable().Subscribe([&](const Engine::Unit&) { ++taps; });
    auto shown = dialog->Show(true);
    RunUntilWaiting();
    TapAt({-800, -420});
    EXPECT_EQ(taps, 0);
    EXPECT_FALSE(shown.IsCompleted());
    TapOn(*dialog->okButton);
    ASSERT_TRUE(app.RunUntil([&] { return shown.IsCompleted(); }, 2.0));
    app.RunFrame();
    // The same tap now counts, which proves that the button works at this spot and that it was the
    // dialog that stopped the first one.
    TapAt({-800, -420});
    EXPECT_EQ(taps, 1);
    counting.Dispose();
}

class DialogManagerTest : public DialogFixture {
  protected:
    // A template builds its dialog under the parent it is given and returns the dialog's root
    // object.
    static DialogTemplate Question() {
        return [](Engine::SceneObject& parent) -> Engine::SceneObject& {
            return BuildOkCancelDialog(parent, {}).GetSceneObject();
        };
    }
    // The dialog on its layer ("ModalDialog/OkCancelDialog"), while it exists.
    static OkCancelModalDialog* Open() {
        auto* object = Engine::SceneManager::ActiveScene().Find("ModalDialog/OkCancelDialog");
        // The lookup may still return an object that has been destroyed, hence the check for being
        // alive before the component is fetched.
        return object && object->IsAlive() ? object->GetComponent<OkCancelModalDialog>() : nullptr;
    }
};

TEST_F(DialogManagerTest, ShowModalCreatesWaitsAndRemovesTheDialog) {
    auto shown = ModalDialogManager::ShowModal(Question());
    // Open() is asked again on each poll, and null counts as not ready yet, so the dialog may
    // appear in a later frame.
    ASSERT_TRUE(app.RunUntil([] { return Open() && Open()->IsWaitingForAnswer(); }, 3.0));
    TapOn(*Open()->okButton);
    ASSERT_TRUE(app.RunUntil([&] { return shown.IsCompleted(); }, 2.0));
    EXPECT_EQ(shown.Result(), ModalDialogResult::Ok);
    app.RunFrame();
    EXPECT_EQ(Open(), nullptr);
}

TEST_F(DialogManagerTest, ADialogForAButtonRemovesItselfAfterTheAnswer) {
    auto& holder = Engine::CreateObject("Holder");
    auto& manager = holder.AddComponent<ModalDialogManager>();
    manager.modalDialogTemplate = Question();
    // Gives this test no task to follow, so the end of the dialog is seen only by its disappearing
    // from the scene.
    manager.InstantiateDialogAndShowModal();
    ASSERT_TRUE(app.RunUntil([] { return Open() && Open()->IsWaitingForAnswer(); }, 3.0));
    PressBack();
    ASSERT_TRUE(app.RunUntil([] { return Open() == nullptr; }, 2.0));
}

TEST_F(DialogManagerTest, TapsBelowAreBlockedFromTheFrameTheDialogIsAskedFor) {
    // Two quick taps on the button that asks: only the first one asks.
    auto& canvas = Engine::Ui::CreateCanvas("Screen");
    auto& asking = Engine::Ui::CreateButton(canvas, "Ask", "", {0, 0}, {300, 150});
    int asked = 0;
    // Holds the tasks beyond the tap handler, so the dialog's showing does not end when the
    // handler returns.
    std::vector<Engine::Task<ModalDialogResult>> questions;
    auto subscription = asking.OnClickAsObservable().Subscribe([&](const Engine::Unit&) {
        ++asked;
        questions.push_back(ModalDialogManager::ShowModal(Question()));
    });
    app.RunFrame();
    TapAt({0, 0});
    TapAt({0, 0});
    EXPECT_EQ(asked, 1);
    subscription.Dispose();
}

// Uses no fixture, because the test needs two applications one after the other with its own
// control over when the first ends. The claim is declared outside the inner block so that it
// outlives the first application.
TEST(ModalBackKeyRunsTest, AClaimLeftOverFromAnEndedRunDoesNotHoldTheNextOnesBackKey) {
    Engine::Disposable leftOver;
    {
        Engine::Application first;
        leftOver = ModalBackKey::Claim([] {});
        first.RunFrames(3);
        EXPECT_TRUE(ModalBackKey::IsTaken());
    } // the run ends with the claim never given back (a dialog whose wait never resumed)
    Engine::Application next;
    EXPECT_FALSE(ModalBackKey::IsTaken());
    next.RunFrames(3);
    // Given back late, from the run that is over: still nothing of this run's.
    leftOver.Dispose();
    EXPECT_FALSE(ModalBackKey::IsTaken());
}

} // namespace
} // namespace Hollowpine::Multiplication::App::UI::Dialogs::Testing
