#pragma once
// The custom mode's dialogs as the game builds them, and the call the map makes before
// a level of the custom mode.
#include "Engine/Async/Task.h"
#include "Engine/Core/Math.h"
#include "Multiplication/App/UI/Dialogs/ModalDialogManager.h"

#include <optional>

namespace Engine {
class SceneObject;
}

namespace Hollowpine::Multiplication::App::UI::CustomMode {

// The numbers 0 to 12 on each side, select all / clear all, the turning switch.
Engine::SceneObject& BuildCustomModeSettingsDialog(Engine::SceneObject& parent);
[[nodiscard]] Dialogs::DialogTemplate CustomModeSettingsTemplate();
// Keep the progress or start afresh, when the mode becomes the custom one.
Engine::SceneObject& BuildCustomModeConfirmationDialog(Engine::SceneObject& parent);
[[nodiscard]] Dialogs::DialogTemplate CustomModeConfirmationTemplate();

// Asks for the numbers of the next custom-mode level: true when the player pressed OK
// (the choice is stored; the dialog stays on screen until the level's scene replaces
// it), false after Cancel (load nothing). The opening starts at startPosition when given.
Engine::Task<bool> ChooseCustomModeOperandsAsync(std::optional<Engine::Vector3> startPosition = std::nullopt);
// The same choice from the parents' section: the dialog closes after either answer.
Engine::Task<bool> EditCustomModeOperandsAsync();

} // namespace Hollowpine::Multiplication::App::UI::CustomMode
