#pragma once
// A state of a StateMachine that stands for one application state.
#include "Infrastructure/App/State/ApplicationState.h"
#include "Infrastructure/State.h"

namespace Hollowpine::Infrastructure::App::State {

class LocalApplicationState : public Infrastructure::State {
public:
    // Editor field.
    ApplicationStatePtr state;
    [[nodiscard]] const ApplicationStatePtr& State() const { return state; }
};

} // namespace Hollowpine::Infrastructure::App::State
