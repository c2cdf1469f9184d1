#pragma once
// Small components that set the application state: on the first frame, on each
// click of a button, or when a timeline player stops.
#include "Engine/Core/Component.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Reactive/Disposable.h"
#include "Engine/Timeline/TimelinePlayer.h"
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

// Templates over the button type: anything whose OnClick() can be subscribed to
// (the engine's Button once the UI module has it).
template <class TButton>
class SetStateOnButtonClick : public Engine::Component {
public:
    Engine::Ref<TButton> button;
    std::shared_ptr<ApplicationStateVariable> applicationState;
    ApplicationStatePtr stateToSet;

protected:
    void Start() override {
        auto* clicked = button.Get();
        if (!clicked) return;
        Engine::Ref<SetStateOnButtonClick> self(this);
        clicked->OnClick().Subscribe([self](const auto&) {
            if (auto* component = self.Get())
                if (component->applicationState) component->applicationState->SetValue(component->stateToSet);
        }).AddTo(GetSceneObject());
    }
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
