#pragma once
// Keeps a scene object active exactly while the application state is `state`.
// With its own object as target it deactivates itself when the state leaves, and
// its subscription goes with the deactivation: something else must reactivate it.
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Infrastructure/App/State/ApplicationStateVariable.h"
#include "Infrastructure/ReactiveBaseComponent.h"

#include <memory>

namespace Hollowpine::Infrastructure::App::State {

class BindActiveToVariable : public ReactiveBaseComponent {
public:
    // Editor fields; an empty target means this component's own scene object.
    std::shared_ptr<ApplicationStateVariable> applicationState;
    ApplicationStatePtr state;
    Engine::Ref<Engine::SceneObject> target;

protected:
    void Awake() override;
    void OnActivate() override;
    void OnDeactivate() override { ReactiveBaseComponent::OnDeactivate(); }
};

} // namespace Hollowpine::Infrastructure::App::State
