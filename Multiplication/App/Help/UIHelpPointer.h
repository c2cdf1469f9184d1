#pragma once
// A highlighted hint on a user-interface button: its content is shown while the
// hint is due; a click on the button marks the hint as seen.
#include "Engine/Core/Object.h"
#include "Infrastructure/ReactiveBaseComponent.h"
#include "Multiplication/App/Help/SettingsHelpActionStatusVariable.h"

#include <memory>

namespace Engine {
class Button;
class SceneObject;
} // namespace Engine

namespace Hollowpine::Multiplication::App::Help {

class UIHelpPointer : public Infrastructure::ReactiveBaseComponent {
public:
    // Editor fields.
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::SceneObject> helpContent;
    std::shared_ptr<SettingsHelpActionStatusVariable> state;
    bool updateStateOnClick = true;

protected:
    void OnActivate() override;
};

} // namespace Hollowpine::Multiplication::App::Help
