#pragma once
// The global variable that holds the current application state.
#include "Infrastructure/App/State/ApplicationState.h"
#include "Infrastructure/Variables/GlobalVariable.h"

namespace Hollowpine::Infrastructure::App::State {

class ApplicationStateVariable : public Variables::GlobalVariable<ApplicationStatePtr> {
public:
    void SetState(ApplicationStatePtr newState) { SetValue(std::move(newState)); }
};

} // namespace Hollowpine::Infrastructure::App::State
