#pragma once
// Asked when the player switches into the own choice of numbers: keep the progress made
// so far, or start afresh. Proceed answers with the toggle that is on.
#include "Engine/Async/Task.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Timeline/TimelinePlayer.h"

#include <string>

namespace Engine {
class Button;
class SceneObject;
class Toggle;
} // namespace Engine

namespace Hollowpine::Multiplication::App::UI::CustomMode {

enum class CustomModeConfirmationDialogResult : int { Canceled = 0, KeepProgress = 1, ResetProgress = 2, Aborted = 3 };
[[nodiscard]] std::string ToString(CustomModeConfirmationDialogResult result);

class CustomModeConfirmationDialog : public Engine::Component {
  public:
    // Editor fields.
    Engine::Ref<Engine::Toggle> keepProgressToggle;
    Engine::Ref<Engine::Toggle> resetProgressToggle;
    Engine::Ref<Engine::Button> proceedButton;
    Engine::Ref<Engine::Button> cancelButton;
    Engine::Ref<Engine::SceneObject> content;
    Engine::Ref<Engine::SceneObject> background;
    Engine::Ref<Engine::TimelinePlayer> showTimeline;
    Engine::Ref<Engine::TimelinePlayer> hideTimeline;

    Engine::Task<CustomModeConfirmationDialogResult> Show();

  protected:
    void Start() override;
};

} // namespace Hollowpine::Multiplication::App::UI::CustomMode
