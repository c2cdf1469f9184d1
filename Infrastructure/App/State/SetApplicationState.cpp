/*
 * Connects a button's click and a timeline's stop to the application state variable. Each Start
 * adds a listener that holds its component by handle and reads the variable and the state to set
 * only when the event comes, so later changes to those two fields count.
 */
#include "Infrastructure/App/State/SetApplicationState.h"

namespace Hollowpine::Infrastructure::App::State {

void SetStateOnButtonClick::Start() {
    auto* clicked = button.Get();
    // The button is looked up once, so one assigned after Start is not followed.
    if (!clicked) return;
    Engine::Ref<SetStateOnButtonClick> self(this);
    clicked->OnClickAsObservable()
        .Subscribe([self](const Engine::Unit&) {
            if (auto* component = self.Get())
                if (component->applicationState) component->applicationState->SetValue(component->stateToSet);
        })
        .AddTo(GetSceneObject());
}

void SetStateWhenTimelineStopped::Start() {
    auto* player = timeline.Get();
    if (!player) return;
    Engine::Ref<SetStateWhenTimelineStopped> self(this);
    stoppedHandler = player->AddStoppedListener([self](Engine::TimelinePlayer&) {
        if (auto* component = self.Get())
            if (component->applicationState) component->applicationState->SetValue(component->completeState);
    });
}

void SetStateWhenTimelineStopped::OnDestroy() {
    if (timeline) stoppedHandler.Dispose();
}

} // namespace Hollowpine::Infrastructure::App::State
