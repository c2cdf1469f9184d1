/*
 * Drives the custom mode settings dialog with simulated taps and frames, and checks what it shows,
 * when its OK button works and what reaches the player's stored settings. A test opens the dialog,
 * taps number toggles and buttons, then reads either the dialog's fields or the stored choice. The
 * fixture keeps a plain pointer that Open() fills in, so the helpers for the two sides need a
 * successful Open() first and must not be used once that dialog is gone.
 */
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Toggle.h"
#include "Multiplication/App/UI/CustomMode/CustomModeDialogs.h"
#include "Multiplication/App/UI/CustomMode/CustomModeOperandSettings.h"
#include "Multiplication/App/UI/CustomMode/CustomModeSettingsDialog.h"
#include "tests/Multiplication/App/UI/Dialogs/DialogTestSupport.h"

namespace Hollowpine::Multiplication::App::UI::CustomMode {
namespace {

using Dialogs::Testing::DialogFixture;
using Player::GameState;

// Open() sets the pointer anew on each poll, back to null while no living dialog is found, so a
// dialog left from an earlier round is not mistaken for the new one.
class CustomModeDialogTest : public DialogFixture {
  protected:
    // Opens the dialog and waits until it takes taps.
    Engine::Task<bool> Open() {
        auto shown = ChooseCustomModeOperandsAsync();
        EXPECT_TRUE(app.RunUntil(
            [this] {
                auto* object = Engine::SceneManager::ActiveScene().Find("ModalDialog/CustomModeDialog");
                dialog = object && object->IsAlive() ? object->GetComponent<CustomModeSettingsDialog>() : nullptr;
                return dialog && dialog->content->ActiveSelf();
            },
            3.0));
        // Active content means only that the opening has begun. The panel may still be growing and
        // moving, so half a second more lets the buttons come to rest before they are tapped.
        app.RunFor(0.5);
        return shown;
    }
    CustomModeOperandSettings& First() { return *dialog->operand1Settings; }
    CustomModeOperandSettings& Second() { return *dialog->operand2Settings; }
    // The number serves directly as the index, which holds because the toggles start at 0: value
    // must be from 0 to 12.
    void TapNumber(CustomModeOperandSettings& side, int value) { TapOn(*side.toggles[value]->toggle); }

    CustomModeSettingsDialog* dialog = nullptr;
};

TEST_F(CustomModeDialogTest, ShowsTheStoredChoiceWithNumbersZeroToTwelve) {
    auto shown = Open();
    ASSERT_EQ(First().toggles.size(), 13u);
    // 0, 11 and 12 have toggles too, but start switched off.
    EXPECT_EQ(First().SelectedOperands(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE(dialog->swapOperandsToggle->IsOn());
}

// Before a level the dialog grows out of the map point that was touched, and then
// stands in its own place.
TEST_F(CustomModeDialogTest, OpensFromTheTouchedPointAndSettlesInItsPlace) {
    const Engine::Vector3 touched{-600, -300, 0};
    auto shown = ChooseCustomModeOperandsAsync(touched);
    CustomModeSettingsDialog* opened = nullptr;
    ASSERT_TRUE(app.RunUntil(
        [&] {
            auto* object = Engine::SceneManager::ActiveScene().Find("ModalDialog/CustomModeDialog");
            opened = object && object->IsAlive() ? object->GetComponent<CustomModeSettingsDialog>() : nullptr;
            return opened && opened->content->ActiveSelf();
        },
        3.0));
    ASSERT_NE(opened->animationStartPosition.Get(), nullptr);
    EXPECT_EQ(opened->animationStartPosition->GetTransform().Position(), touched);
    auto& panel = opened->panel->GetTransform();
    app.RunFrame();
    const Engine::Vector3 early = panel.Position();
    // The panel travels from x = -600 to x = 0, so anything below -300 means it has covered less
    // than half of the way.
    EXPECT_LT(early.x, -300.0f) << "near the touched point at first";
    EXPECT_LT(panel.LocalScale().x, 0.6f);
    app.RunFor(1.0);
    EXPECT_NEAR(panel.Position().x, 0.0f, 0.5f);
    EXPECT_NEAR(panel.Position().y, 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(panel.LocalScale().x, 1.0f);
    // Answered, so that it leaves with its claim on the back key.
    TapOn(*opened->cancelButton);
    ASSERT_TRUE(app.RunUntil([&] { return shown.IsCompleted(); }, 3.0));
}

TEST_F(CustomModeDialogTest, OkWorksOnlyWhileBothSidesHaveANumber) {
    auto shown = Open();
    EXPECT_TRUE(dialog->okButton->Interactable());
    TapOn(*Second().clearAllButton);
    EXPECT_TRUE(Second().SelectedOperands().empty());
    EXPECT_FALSE(dialog->okButton->Interactable());
    // One number on a side is enough to bring OK back. The first side is then cleared while this 4
    // stays, which shows that either empty side blocks OK.
    TapNumber(Second(), 4);
    EXPECT_TRUE(dialog->okButton->Interactable());
    TapOn(*First().clearAllButton);
    EXPECT_FALSE(dialog->okButton->Interactable());
    TapOn(*First().selectAllButton);
    EXPECT_EQ(First().SelectedOperands().size(), 13u);
    EXPECT_TRUE(dialog->okButton->Interactable());
}

TEST_F(CustomModeDialogTest, OkStoresTheChoiceAndGoesOn) {
    auto shown = Open();
    TapOn(*First().clearAllButton);
    // Tapped as 7 then 3 but expected below as 3, 7: the choice is stored in number order, not in
    // tap order.
    TapNumber(First(), 7);
    TapNumber(First(), 3);
    TapOn(*Second().clearAllButton);
    TapNumber(Second(), 4);
    // The toggle starts on, so this single tap turns it off.
    TapOn(*dialog->swapOperandsToggle);
    TapOn(*dialog->okButton);
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_TRUE(shown.Result());
    GameState::ForgetAll();
    const auto stored = GameState::CustomModeSettings();
    EXPECT_EQ(stored->Operand1Values(), (std::vector<int>{3, 7}));
    EXPECT_EQ(stored->Operand2Values(), (std::vector<int>{4}));
    EXPECT_FALSE(stored->SwipeOperands());
}

TEST_F(CustomModeDialogTest, CancelAndTheBackKeyKeepTheStoredChoice) {
    const std::string before = store->GetString(CustomModeState::Key);
    for (bool useBackKey : {false, true}) {
        auto shown = Open();
        TapOn(*First().clearAllButton);
        // Leaves one number on the side, so a change that slipped into the settings would show as
        // a size of 1 instead of 10.
        TapNumber(First(), 5);
        if (useBackKey) PressBack();
        else TapOn(*dialog->cancelButton);
        ASSERT_TRUE(app.RunUntil([&] { return shown.IsCompleted(); }, 3.0));
        EXPECT_FALSE(shown.Result());
        EXPECT_EQ(store->GetString(CustomModeState::Key), before);
        EXPECT_EQ(GameState::CustomModeSettings()->Operand1Values().size(), 10u);
        app.RunFrame();
        EXPECT_EQ(Engine::SceneManager::ActiveScene().Find("ModalDialog"), nullptr);
    }
}

} // namespace
} // namespace Hollowpine::Multiplication::App::UI::CustomMode
