#pragma once
// The choice of the tables: up to 10, up to 12, or the player's own. Asked once after
// installation (English starts on x12, every other language on x10, Japanese plays x10
// without being asked), and again from the parents' section, where a change of the
// tables starts the progress afresh and a change into the own choice asks first.
#include "Engine/Async/Task.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Multiplication/App/Problems/GameMode.h"
#include "Multiplication/App/UI/Dialogs/ModalDialogManager.h"

#include <vector>

namespace Engine {
class Button;
class SceneObject;
} // namespace Engine

namespace Hollowpine::Multiplication::App::UI::GameMode {

class GameModeToggle;

class GameModeSelectionDialog : public Engine::Component {
  public:
    static constexpr const char* WasShownAtAppStartupKey = "Workflow.ModeSelection.WasShownAtAppStartup";

    // Editor fields.
    Engine::Ref<Engine::Button> okButton;
    Engine::Ref<Engine::SceneObject> content;
    Engine::Ref<Engine::SceneObject> background;
    std::vector<Engine::Ref<GameModeToggle>> modeToggles;
    Engine::Ref<Engine::TimelinePlayer> showTimeline;
    Engine::Ref<Engine::TimelinePlayer> hideTimeline;

    // The mode of the toggle that is on.
    [[nodiscard]] Multiplication::GameMode SelectedMode() const;
    // Every toggle shows the current mode again.
    void Reset();

    // The first-start choice has been made (a missing key reads true: only a new
    // installation clears it).
    [[nodiscard]] static bool WasShownAtAppStartup();
    static void SetWasShownAtAppStartup(bool value);

    // The first-start question; does nothing once it has been answered.
    static Engine::Task<void> ShowGameModeDialogForFirstTime(Dialogs::DialogTemplate modeDialogTemplate);
    // The change of mode from the parents' section, with its confirmations.
    static Engine::Task<void> ChangeGameModeAsync(Dialogs::DialogTemplate modeDialogTemplate,
                                                  Dialogs::DialogTemplate customModeConfirmationTemplate,
                                                  Dialogs::DialogTemplate resetProgressTemplate);

  protected:
    void Start() override;
};

} // namespace Hollowpine::Multiplication::App::UI::GameMode
