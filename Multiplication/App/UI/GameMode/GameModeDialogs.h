#pragma once
// The mode dialog and its confirmations as the game builds them, and the two ways in:
// the first-start question (the title screen's start) and the change of mode (the
// parents' section).
#include "Engine/Async/Task.h"
#include "Engine/Core/Component.h"
#include "Multiplication/App/UI/Dialogs/ModalDialogManager.h"

namespace Engine {
class SceneObject;
}

namespace Hollowpine::Multiplication::App::UI::GameMode {

Engine::SceneObject& BuildGameModeSelectionDialog(Engine::SceneObject& parent);
[[nodiscard]] Dialogs::DialogTemplate GameModeDialogTemplate();
// "Start again from the beginning?" before the tables change.
[[nodiscard]] Dialogs::DialogTemplate ResetProgressDialogTemplate();

// Asks for the mode once after installation (Japanese plays x10 without a question);
// completes at once when it has been answered before.
Engine::Task<void> ShowFirstStartModeChoiceAsync();
// The mode dialog with the game's confirmations.
Engine::Task<void> ChangeGameModeWithConfirmationsAsync();

// For a button: ChangeGameMode runs the change of mode with the three templates.
class GameModeSelectionDialogManager : public Engine::Component {
  public:
    // Editor fields.
    Dialogs::DialogTemplate modeSelectionDialogTemplate = GameModeDialogTemplate();
    Dialogs::DialogTemplate customModeConfirmationDialogTemplate;
    Dialogs::DialogTemplate resetProgressDialogTemplate = ResetProgressDialogTemplate();

    void ChangeGameMode();
};

} // namespace Hollowpine::Multiplication::App::UI::GameMode
