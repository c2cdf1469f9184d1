#pragma once
// The own choice of numbers, asked before each level of the custom mode: the numbers of
// each side, and whether a task may be turned around. OK is possible only while both
// sides have a number; OK stores the choice, Cancel (or the back key) changes nothing.
#include "Engine/Async/Task.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Multiplication/App/UI/Dialogs/ModalDialogManager.h"

#include <optional>

namespace Engine {
class Button;
class SceneObject;
class Toggle;
} // namespace Engine

namespace Hollowpine::Multiplication::App::UI::CustomMode {

class CustomModeOperandSettings;

class CustomModeSettingsDialog : public Engine::Component {
  public:
    static constexpr double DestroyDelaySeconds = 0.1;
    // The opening from the touched point: how long, and how small the panel starts.
    static constexpr float GrowSeconds = 0.25f;
    static constexpr float GrowFromScale = 0.15f;

    // Editor fields.
    Engine::Ref<Engine::Button> okButton;
    Engine::Ref<Engine::Button> cancelButton;
    Engine::Ref<Engine::SceneObject> content;
    Engine::Ref<Engine::SceneObject> panel;
    Engine::Ref<Engine::SceneObject> animationStartPosition;
    Engine::Ref<CustomModeOperandSettings> operand1Settings;
    Engine::Ref<CustomModeOperandSettings> operand2Settings;
    Engine::Ref<Engine::TimelinePlayer> showTimeline;
    Engine::Ref<Engine::TimelinePlayer> hideTimeline;
    Engine::Ref<Engine::Toggle> swapOperandsToggle;

    // Creates the dialog, waits for its answer: true ("go on") after OK, when the
    // choice is stored and the dialog stays on screen for the level to replace; false
    // after Cancel, when the dialog closes and goes. startPosition is where the
    // opening starts (the map point that was touched), in world units.
    // With closeAfterOk (the parents' section, where no level follows) it closes after OK too.
    static Engine::Task<bool> Show(Dialogs::DialogTemplate dialogTemplate, std::optional<Engine::Vector3> startPosition,
                                   bool closeAfterOk = false);
    // Stores the choice on the dialog as the custom mode's settings.
    void ApplyChanges();

  protected:
    void Start() override;
    void Update() override;

  private:
    static Engine::Task<void> GrowFromStart(CustomModeSettingsDialog& dialog);
};

} // namespace Hollowpine::Multiplication::App::UI::CustomMode
