#include "Infrastructure/App/State/ApplicationStateObject.h"

#include "Engine/Core/SceneObject.h"
#include "Infrastructure/Timeline/TimelinePlayerExtensions.h"

namespace Hollowpine::Infrastructure::App::State {

using Hollowpine::Timeline::TimelinePlayerExtensions;

void ApplicationStateObject::Awake() { CopyEnabledStates(); }

// Replaces the whole set, so a second call leaves no old entries behind, and duplicates in the
// list collapse.
void ApplicationStateObject::CopyEnabledStates() { enabledStates = {enabledForStates.begin(), enabledForStates.end()}; }

void ApplicationStateObject::Start() {
    // Scenes built in code set the fields after AddComponent, when Awake has run
    // already: take the copy again before the first state is applied.
    CopyEnabledStates();
    if (!applicationState) return;
    activeState.emplace(applicationState->AsObservable().DistinctUntilChanged());
    activeState->AddTo(GetSceneObject());
    Engine::Ref<ApplicationStateObject> self(this);
    activeState->Subscribe([self](const ApplicationStatePtr& value) {
        auto* component = self.Get();
        if (!component) return;
        component->Apply(value, component->updateWithAnimation);
        component->updateWithAnimation = true;
    }).AddTo(GetSceneObject());
}

void ApplicationStateObject::Apply(const ApplicationStatePtr& value, bool animate) {
    latest = value;
    const bool wasActive = GetSceneObject().ActiveSelf();
    const bool shouldBeVisible = enabledStates.contains(value);
    if (shouldBeVisible && !wasActive) Show(animate).Forget();
    else if (wasActive && !shouldBeVisible) Hide(animate).Forget();
}

Engine::Task<void> ApplicationStateObject::Show(bool animate) {
    // Activated before the timelines, so that they play on an object that is already showing.
    GetSceneObject().SetActive(true);
    if (animate) co_await TimelinePlayerExtensions::PlaySequentiallyAsync(showTimelines);
}

Engine::Task<void> ApplicationStateObject::Hide(bool animate) {
    if (animate) co_await TimelinePlayerExtensions::PlaySequentiallyAsync(hideTimelines);
    if (!IsAlive()) co_return;
    // A state that wants the object back came while it was going (the object was still
    // active then, so nothing was started for it): it comes back instead of vanishing.
    if (enabledStates.contains(latest)) {
        if (animate) co_await TimelinePlayerExtensions::PlaySequentiallyAsync(showTimelines);
        co_return;
    }
    GetSceneObject().SetActive(false);
}

} // namespace Hollowpine::Infrastructure::App::State
