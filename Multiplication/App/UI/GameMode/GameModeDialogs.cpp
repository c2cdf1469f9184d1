/*
 * Builds the dialog that asks for the tables, and wires it with its confirmations into the
 * first-start question and the later change of mode. Each template is a function that builds a new
 * dialog when it is called, so nothing is created until a dialog is about to show. The flows
 * themselves run in GameModeSelectionDialog; the code here decides which templates they get. The
 * button's way in also swallows a cancellation, because nobody awaits it.
 */
#include "Multiplication/App/UI/GameMode/GameModeDialogs.h"

#include "Engine/UI/Text.h"
#include "Multiplication/Localization/MinFontSizeContraint.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Toggle.h"
#include "Multiplication/App/UI/CustomMode/CustomModeDialogs.h"
#include "Multiplication/App/UI/Dialogs/ChoiceToggle.h"
#include "Multiplication/App/UI/Dialogs/DialogFrame.h"
#include "Multiplication/App/UI/Dialogs/OkCancelModalDialog.h"
#include "Multiplication/App/UI/GameMode/GameModeSelectionDialog.h"
#include "Multiplication/App/UI/GameMode/GameModeToggle.h"
#include "Multiplication/UI/Kit.h"
#include "Multiplication/UI/Palette.h"
#include "Multiplication/UI/ScreenTexts.h"

namespace Hollowpine::Multiplication::App::UI::GameMode {

namespace {

namespace Kit = Multiplication::UI;
using Multiplication::GameMode;

// The key serves twice, in the object's name and as the text entry: "UpTo10" gives the object
// "ModeUpTo10" and the entry "UpTo10" of the "GameMode" texts.
struct ModeChoice {
    GameMode mode;
    const char* key;
    float x;
};

// The positions are 440 apart and the toggles 400 wide, which leaves 40 between neighbours; a
// wider toggle or a fourth choice needs new positions.
constexpr ModeChoice Choices[] = {{GameMode::x10, "UpTo10", -440}, {GameMode::x12, "UpTo12", 0}, {GameMode::Custom, "Own", 440}};

// Takes the task by value, so that the coroutine owns it until it ends. Only a cancellation is
// swallowed; another exception passes on to the returned task.
Engine::Task<void> Forget(Engine::Task<void> task) {
    try {
        co_await task;
    } catch (const Engine::OperationCanceledException&) {
    }
}

} // namespace

// Returns the frame's root because it carries the dialog component, which is what a DialogTemplate
// promises. It adds an OK button and no Cancel: the answer is the toggle that is on.
Engine::SceneObject& BuildGameModeSelectionDialog(Engine::SceneObject& parent) {
    const Kit::Palette& palette = Kit::Palette::Game();
    Dialogs::DialogFrame frame = Dialogs::BuildDialogFrame(parent, "GameModeDialog", {1400, 860});
    auto& dialog = frame.root->AddComponent<GameModeSelectionDialog>();
    // At the first start the child holds the tablet: the question says whom it is for.
    auto& forGrownUps = Kit::CreateLabel(*frame.panel, "ForGrownUps", "", {0, 350}, {1200, 72},
                                         palette.TypeSize("body"), palette["waterDeep"], Engine::FontWeight::Bold);
    Kit::ScreenTexts::Show(forGrownUps, Kit::ScreenTexts::Entry("GameMode", "ForGrownUps"));
    Dialogs::AddDialogTitle(frame, Kit::ScreenTexts::Entry("GameMode", "Title"), 265, 1200);
    Dialogs::AddDialogMessage(frame, Kit::ScreenTexts::Entry("GameMode", "Question"), {0, 165}, {1200, 80});

    auto& group = frame.panel->AddComponent<Engine::ToggleGroup>();
    // The three choices are one row: their names end at one size, the size the longest needs.
    auto& sameSize = frame.panel->AddComponent<Localization::MinFontSizeContraint>();
    for (const ModeChoice& choice : Choices) {
        auto& toggle = Dialogs::CreateChoiceToggle(*frame.panel, std::string("Mode") + choice.key, "", {choice.x, -10},
                                                   {400, 200}, palette.TypeSize("button"), &group,
                                                   Kit::ScreenTexts::Entry("GameMode", choice.key));
        auto& mode = toggle.GetSceneObject().AddComponent<GameModeToggle>();
        // Both fields are set before Initialize, which matches the toggle to the current mode;
        // GameModeToggle runs it again in its own Start.
        mode.toggle = &toggle;
        mode.gameMode = choice.mode;
        mode.Initialize();
        dialog.modeToggles.emplace_back(&mode);
        if (auto* label = toggle.GetSceneObject().GetComponentInChildren<Engine::Text>(true))
            sameSize.textFields.emplace_back(label);
    }
    auto& ok = Kit::CreateKitButton(*frame.panel, "OkButton", " ", {0, -270}, {460, 150}, Kit::KitButton::Go,
                                    palette.TypeSize("button"));
    Kit::ScreenTexts::ShowOn(ok, Kit::ScreenTexts::Entry("Dialog", "Ok"));

    dialog.okButton = &ok;
    HandFrameTo(dialog, frame);
    return *frame.root;
}

Dialogs::DialogTemplate GameModeDialogTemplate() {
    // The return type is spelled out because a deduced one would drop the reference and try to
    // return the object by value.
    return [](Engine::SceneObject& parent) -> Engine::SceneObject& { return BuildGameModeSelectionDialog(parent); };
}

Dialogs::DialogTemplate ResetProgressDialogTemplate() {
    return [](Engine::SceneObject& parent) -> Engine::SceneObject& {
        // Filled anew for each dialog. Texts not set here, such as a Cancel label, keep the
        // defaults of OkCancelDialogTexts.
        Dialogs::OkCancelDialogTexts texts;
        texts.title = Kit::ScreenTexts::Entry("GameMode", "ResetTitle");
        texts.message = Kit::ScreenTexts::Entry("GameMode", "ResetMessage");
        texts.okLabel = Kit::ScreenTexts::Entry("GameMode", "ResetOk");
        return Dialogs::BuildOkCancelDialog(parent, texts).GetSceneObject();
    };
}

Engine::Task<void> ShowFirstStartModeChoiceAsync() {
    co_await GameModeSelectionDialog::ShowGameModeDialogForFirstTime(GameModeDialogTemplate());
}

Engine::Task<void> ChangeGameModeWithConfirmationsAsync() {
    // The order matters: both confirmations have the same type, so swapping them would still
    // compile and ask the wrong question.
    co_await GameModeSelectionDialog::ChangeGameModeAsync(GameModeDialogTemplate(),
                                                          CustomMode::CustomModeConfirmationTemplate(),
                                                          ResetProgressDialogTemplate());
}

void GameModeSelectionDialogManager::ChangeGameMode() {
    // Only this template has no default in the class, so an empty one falls back to the game's
    // own. The local is a copy, so moving it on leaves the field intact for the next tap.
    auto custom = customModeConfirmationDialogTemplate ? customModeConfirmationDialogTemplate
                                                       : CustomMode::CustomModeConfirmationTemplate();
    Forget(GameModeSelectionDialog::ChangeGameModeAsync(modeSelectionDialogTemplate, std::move(custom),
                                                        resetProgressDialogTemplate))
        .Forget();
}

} // namespace Hollowpine::Multiplication::App::UI::GameMode
