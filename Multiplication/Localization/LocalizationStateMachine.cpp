/*
 * Switches among child states as the selected locale changes. Start launches a task that waits one
 * frame, applies the current locale and then subscribes to changes. Both ways lead through
 * OnLocaleChanged, which looks the state up in the list that States collects. OnDisable and
 * OnDestroy end the subscription, and disabledSinceStart keeps a task that is still waiting from
 * creating one.
 */
#include "Multiplication/Localization/LocalizationStateMachine.h"

#include "Engine/Async/Awaitables.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Localization/LocalizationSettings.h"

#include <exception>

namespace Hollowpine::Multiplication::Localization {

const std::vector<Engine::Ref<LocalizationState>>& LocalizationStateMachine::States() {
    if (!statesFound) {
        // Set before the search, so that an object without matching children is also searched just
        // once; children added later are not picked up.
        statesFound = true;
        const auto& object = GetSceneObject();
        for (int index = 0; index < object.ChildCount(); ++index)
            if (auto* state = object.GetChild(index)->GetComponent<LocalizationState>()) states.emplace_back(state);
    }
    return states;
}

void LocalizationStateMachine::Start() { FollowFromNextFrame().Forget(); }

Engine::Task<void> LocalizationStateMachine::FollowFromNextFrame() {
    co_await Engine::NextFrame();
    // Destroyed or disabled during the wait: it never follows the locale.
    if (!IsAlive() || disabledSinceStart) co_return;
    // An exception for this first locale leaves the task before the subscription is made, so later
    // changes are then not followed.
    OnLocaleChanged(Engine::LocalizationSettings::SelectedLocale());
    // The lambda holds a bare this, so the subscription must not outlive the component.
    subscription =
        Engine::LocalizationSettings::SelectedLocaleChanged().Subscribe([this](const Engine::Locale& locale) {
            // A machine without a state for the locale fails here alone; every other
            // subscriber still hears of the change.
            try {
                OnLocaleChanged(locale);
            } catch (const std::exception& error) {
                Engine::Log::Exception(error.what());
            }
        });
}

void LocalizationStateMachine::OnDisable() {
    // A disable before the start does not count, so it cannot keep a later Start from following
    // the locale.
    if (HasStarted()) disabledSinceStart = true;
    subscription.Dispose();
}

void LocalizationStateMachine::OnDestroy() { subscription.Dispose(); }

LocalizationState* LocalizationStateMachine::FindState(const Engine::Locale& locale) {
    LocalizationState* found = nullptr;
    // The loop goes on after a match in order to notice a second one; references whose state is
    // gone are skipped.
    for (const auto& state : States()) {
        if (!state || !(state->Locale() == locale)) continue;
        if (found) throw Engine::InvalidOperationException("Sequence contains more than one matching element");
        found = state.Get();
    }
    return found;
}

void LocalizationStateMachine::OnLocaleChanged(const Engine::Locale& locale) {
    if (!IsAlive()) return;
    LocalizationState* state = FindState(locale);
    // With states for "en" and "ar" and the default "en", the locale "fr" ends in the "en" state.
    if (!state && !defaultLocale.IsEmpty()) state = FindState(defaultLocale);
    if (state) {
        state->Set();
        return;
    }
    const std::string message = "Failed to find state for " + locale.Code() + " locale. " + GetSceneObject().Name();
    Engine::Log::Error(message);
    throw Engine::NotSupportedException(message);
}

} // namespace Hollowpine::Multiplication::Localization
