#pragma once
// The application's focus and pause notifications. The platform layer reports
// them here (window focus gained or lost, the application sent to the background
// and back); components listen.
#include "Engine/Reactive/Observable.h"

namespace Hollowpine::Infrastructure::Mobile {

class ApplicationLifecycle {
  public:
    // True when the application gains the focus, false when it loses it.
    [[nodiscard]] static Engine::Observable<bool> FocusChanged();
    // True when the application is paused, false when it resumes.
    [[nodiscard]] static Engine::Observable<bool> PauseChanged();

    static void NotifyFocus(bool hasFocus);
    static void NotifyPause(bool paused);

    // Listens to the window system's events for the rest of the run (once, however often
    // it is asked): the window's focus, and the application minimised or sent to the
    // background and back.
    static void ReportPlatformEvents();
    // What one window-system event reports (an SDL_Event); other events are ignored.
    static void Report(const void* sdlEvent);
};

} // namespace Hollowpine::Infrastructure::Mobile
