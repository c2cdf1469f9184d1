#pragma once
// Starts a level's actions on the first frame: resets the action position to 0 and,
// when the selection setting is on, first shows a screen with one button per action
// (labelled with the action stage's scene-object name) to pick where to start.
#include "Engine/Async/CompletionSource.h"
#include "Engine/Async/Task.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Infrastructure/Settings/SettingsBoolVariable.h"
#include "Infrastructure/Variables/GlobalIntegerVariable.h"

#include <memory>
#include <vector>

namespace Engine {
class Button;
class SceneObject;
} // namespace Engine

namespace Hollowpine::Multiplication::App::Levels {

class Actions;

class ActionsRunner : public Engine::Component {
  public:
    // Editor fields.
    // The container to run; when empty, the first Actions found in the scene.
    Engine::Ref<Actions> actions;
    std::shared_ptr<Infrastructure::Settings::SettingsBoolVariable> actionSelectionUIEnabledVariable;
    // The same variable as the container's selectedActionIndex.
    std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> currentActionIndex;
    // The selection buttons, in order; each holds a text field for its label.
    std::vector<Engine::Ref<Engine::Button>> buttons;
    Engine::Ref<Engine::SceneObject> actionSelectionPanel;

    // The whole start: selection (when enabled), then the container. Start() runs it.
    Engine::Task<void> RunActions();

  protected:
    void Start() override;

  private:
    Engine::Task<void> ShowSelection(Actions& container);
    void OnActionSelected(int position);

    std::shared_ptr<Engine::CompletionSource<void>> selection;
};

} // namespace Hollowpine::Multiplication::App::Levels
