#pragma once
// Keeps the StateMachine on the same scene object in line with the application
// state: on every activation it collects its LocalApplicationState children and
// follows the variable (brought in line at once, as the variable delivers its
// current value). A state that no child maps changes nothing.
#include "Engine/Core/Object.h"
#include "Infrastructure/App/State/ApplicationStateVariable.h"
#include "Infrastructure/App/State/LocalApplicationState.h"
#include "Infrastructure/ReactiveBaseComponent.h"

#include <memory>
#include <vector>

namespace Hollowpine::Infrastructure::App::State {

class ApplicationStateMachine : public ReactiveBaseComponent {
public:
    // Editor field.
    std::shared_ptr<ApplicationStateVariable> applicationState;

    [[nodiscard]] const std::vector<Engine::Ref<LocalApplicationState>>& States() const { return states; }

protected:
    void OnActivate() override;
    void OnDeactivate() override { ReactiveBaseComponent::OnDeactivate(); }

private:
    void Apply(const ApplicationStatePtr& value);
    std::vector<Engine::Ref<LocalApplicationState>> states;
};

} // namespace Hollowpine::Infrastructure::App::State
