#pragma once
// The questions of the title and the flow, each behind one function: the quit question,
// the game-mode choice of the first start, the parental gate in front of the protected
// scenes and the numbers-format question. The quit question is the game's OK/Cancel
// dialog; the mode choice and the gate are plain panels over a dimmed screen until their
// own dialogs replace them. The back key answers No.
#include "Engine/Async/Task.h"
#include "Multiplication/App/Problems/GameMode.h"

#include <string>

namespace Engine {
class SceneObject;
}

namespace Hollowpine::Game {

// Asks whether to leave the game; true for yes. Escape or the scene going away is no.
Engine::Task<bool> AskToQuitAsync();

// The game mode's first-start question: nothing once it has been answered; a Japanese
// player gets the tables up to 10 without a question; otherwise the dialog opens with
// the tables up to 12 chosen in English and up to 10 in every other language, and the
// choice confirmed with OK is kept. Dismissed, it comes again at the next start.
Engine::Task<void> ShowGameModeDialogForFirstTime();
// The mode the first-start question starts from in a locale ("en", "de", "ja-JP").
[[nodiscard]] Multiplication::GameMode PreselectedModeFor(const std::string& localeCode);

// The challenge in front of a protected scene; true when a grown-up passed it. The
// stand-in only tells the child to fetch a grown-up and never opens the scene.
Engine::Task<bool> PassParentalGateAsync(std::string context);

// Puts the first-run numbers-format question (Arabic) on the scene; nothing yet.
void AddNumbersFormatInitializer(Engine::SceneObject& canvas);

// A question of these is on screen (the screen's own back key waits meanwhile).
[[nodiscard]] bool IsShellDialogOpen();

} // namespace Hollowpine::Game
