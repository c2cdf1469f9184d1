/*
 * Connects the title and the scene loaders to the game's dialogs, so that their callers depend on
 * a few plain functions instead of the dialog classes. Only the quit question is put together
 * here; the mode choice, the parental gate and the numbers format are passed on to their own
 * modules.
 */
#include "Game/Scenes/TitleSceneDialogs.h"

#include "Engine/Core/SceneObject.h"
#include "Multiplication/App/UI/Dialogs/DialogFrame.h"
#include "Multiplication/App/UI/Dialogs/ModalBackKey.h"
#include "Multiplication/App/UI/Dialogs/ModalDialogManager.h"
#include "Multiplication/App/UI/Dialogs/OkCancelModalDialog.h"
#include "Multiplication/App/UI/GameMode/GameModeDialogs.h"
#include "Multiplication/App/UI/NumbersFormat/NumbersFormatInitializer.h"
#include "Multiplication/App/UI/Parents/ParentGate.h"
#include "Multiplication/UI/ScreenTexts.h"

namespace Hollowpine::Game {
namespace {

namespace Dialogs = Multiplication::App::UI::Dialogs;
namespace ScreenTexts = Multiplication::UI::ScreenTexts;

// Handed to ShowModal as a function, which supplies the parent; it returns the dialog's root
// object.
Engine::SceneObject& BuildQuitQuestion(Engine::SceneObject& parent) {
    Dialogs::OkCancelDialogTexts texts;
    texts.title = ScreenTexts::Entry("Shell", "QuitTitle");
    texts.message = ScreenTexts::Entry("Shell", "QuitLine");
    texts.okLabel = ScreenTexts::Entry("Shell", "QuitYes");
    texts.cancelLabel = ScreenTexts::Entry("Shell", "QuitNo");
    auto& dialog = Dialogs::BuildOkCancelDialog(parent, texts);
    dialog.GetSceneObject().SetName("QuitQuestion");
    return dialog.GetSceneObject();
}

} // namespace

// Answers for any dialog that has taken the back key, not just the quit question.
bool IsShellDialogOpen() { return Dialogs::ModalBackKey::IsTaken(); }

Engine::Task<bool> AskToQuitAsync() {
    const auto result = co_await Dialogs::ModalDialogManager::ShowModal(BuildQuitQuestion);
    // Only Ok counts as yes; every other result becomes false, so the game stays open.
    co_return result == Dialogs::ModalDialogResult::Ok;
}

// The caller learns that the question is over, not what was chosen.
Engine::Task<void> ShowGameModeDialogForFirstTime() {
    co_await Multiplication::App::UI::GameMode::ShowFirstStartModeChoiceAsync();
}

// Returns a template, not a finished gate; the protected loader keeps it for when a gate is
// needed.
Multiplication::Scenes::ProtectedSceneLoaderAsset::GuardTemplate ProtectedSceneGuardTemplate() {
    return Multiplication::App::UI::Parents::ParentGateTemplate();
}

void AddNumbersFormatInitializer(Engine::SceneObject& object) {
    Multiplication::App::UI::NumbersFormat::PlaceNumbersFormatInitializer(object);
}

} // namespace Hollowpine::Game
