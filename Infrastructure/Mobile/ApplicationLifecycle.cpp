/*
 * Relays the platform's focus and pause reports through two process-wide subjects: a Notify call
 * pushes a value into one, and the subscribers of its observable receive it.
 */
#include "Infrastructure/Mobile/ApplicationLifecycle.h"

#include "Engine/Reactive/Subject.h"

namespace Hollowpine::Infrastructure::Mobile {
namespace {

// Built on first use, so it exists whether a subscriber or a report comes first.
Engine::Subject<bool>& Focus() {
    static Engine::Subject<bool> subject;
    return subject;
}

Engine::Subject<bool>& Pause() {
    static Engine::Subject<bool> subject;
    return subject;
}

} // namespace

Engine::Observable<bool> ApplicationLifecycle::FocusChanged() { return Focus().AsObservable(); }
Engine::Observable<bool> ApplicationLifecycle::PauseChanged() { return Pause().AsObservable(); }
void ApplicationLifecycle::NotifyFocus(bool hasFocus) { Focus().OnNext(hasFocus); }
void ApplicationLifecycle::NotifyPause(bool paused) { Pause().OnNext(paused); }

} // namespace Hollowpine::Infrastructure::Mobile
