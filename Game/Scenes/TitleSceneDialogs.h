#pragma once
// The questions of the title and the flow, each behind one function: the quit question,
// the game-mode choice of the first start, the parental gate in front of the protected
// scenes and the numbers-format question of the Arabic game.
#include "Engine/Async/Task.h"
#include "Multiplication/Scenes/SceneLoading/ProtectedSceneLoaderAsset.h"

#include <string>

namespace Engine {
class SceneObject;
}

namespace Hollowpine::Game {

// Asks whether to leave the game; true for yes. Escape or the scene going away is no.
Engine::Task<bool> AskToQuitAsync();

// The game mode's first-start question; completes at once once it has been answered.
Engine::Task<void> ShowGameModeDialogForFirstTime();

// What the protected scene loader puts in front of a protected scene: the parental gate.
[[nodiscard]] Multiplication::Scenes::ProtectedSceneLoaderAsset::GuardTemplate ProtectedSceneGuardTemplate();

// Puts the first-run numbers-format question (asked only in the Arabic game) on the scene.
void AddNumbersFormatInitializer(Engine::SceneObject& object);

// A dialog holds the back key (the screen's own back key waits meanwhile).
[[nodiscard]] bool IsShellDialogOpen();

} // namespace Hollowpine::Game
