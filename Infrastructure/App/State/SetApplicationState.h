#pragma once
// Small components that set the application state: on the first frame, on each
// click of a button, or when a timeline player stops.
#include "Engine/Core/Component.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Reactive/Disposable.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Engine/UI/Button.h"
#include "Infrastructure/App/State/ApplicationStateVariable.h"

#include <memory>

namespace Hollowpine::Infrastructure::App::State {

class SetStateOnStart : public Engine::Component {
public:
    std::shared_ptr<ApplicationStateVariable> applicationState;
    ApplicationStatePtr stateToSet;

protected:
    void Start() override {
        if (applicationState) applicationState->SetValue(stateToSet);
    }
};

// Each click of the button (for the component's lifetime) sets the state.
class SetStateOnButtonClick : public Engine::Component {
public:
    Engine::Ref<Engine::Button> button;
    std::shared_ptr<ApplicationStateVariable> applicationState;
    ApplicationStatePtr stateToSet;

protected:
    void Start() override;
};

class SetStateWhenTimelineStopped : public Engine::Component {
public:
    std::shared_ptr<ApplicationStateVariable> applicationState;
    Engine::Ref<Engine::TimelinePlayer> timeline;
    ApplicationStatePtr completeState;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Disposable stoppedHandler;
};

} // namespace Hollowpine::Infrastructure::App::State
