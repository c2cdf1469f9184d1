/*
 * Turns SDL events into two streams shared by the whole process, focus and pause.
 * ReportPlatformEvents installs a watch that passes events to Report, which translates the
 * relevant ones into Notify calls, and these push the value to the matching subject. The Notify
 * functions also work on their own, without SDL.
 */
#include "Infrastructure/Mobile/ApplicationLifecycle.h"

#include "Engine/Reactive/Subject.h"

#include <SDL.h>

namespace Hollowpine::Infrastructure::Mobile {
namespace {

Engine::Subject<bool>& Focus() {
    // Created on first use, so subscribing works even during static initialisation.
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

void ApplicationLifecycle::Report(const void* sdlEvent) {
    const auto& event = *static_cast<const SDL_Event*>(sdlEvent);
    switch (event.type) {
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: NotifyFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: NotifyFocus(false); break;
        // Minimising and going to the background share one stream with no filter here, so the same
        // value can be sent twice in a row.
        case SDL_WINDOWEVENT_MINIMIZED: NotifyPause(true); break;
        case SDL_WINDOWEVENT_RESTORED: NotifyPause(false); break;
        default: break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND: NotifyPause(true); break;
    case SDL_APP_DIDENTERFOREGROUND: NotifyPause(false); break;
    default: break;
    }
}

void ApplicationLifecycle::ReportPlatformEvents() {
    static bool watching = false;
    // A second watch would report every event twice.
    if (watching) return;
    watching = true;
    // A watch sees every event as it is queued, on the thread that pumps the window
    // system (the main thread), before the input reads the queue.
    SDL_AddEventWatch(
        [](void*, SDL_Event* event) {
            Report(event);
            return 0;
        },
        nullptr);
}

} // namespace Hollowpine::Infrastructure::Mobile
