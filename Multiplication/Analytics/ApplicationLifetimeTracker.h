#pragma once
// The events of the application's life: "AppOpened" once per run, right after the first
// scene has loaded; the paused and focused actions whenever the window is minimized or
// restored, or gains or loses the focus; "AppClosed" when the run ends. It also sets the
// digits of right-to-left texts from the stored numbers format.
namespace Hollowpine::Multiplication::Analytics {

class ApplicationLifetimeTracker {
  public:
    // Once per run, right after the first scene has loaded and before its first frame.
    static void InitializeOnLoad();
    // The run ends: "AppClosed" (once), and the subscriptions are released.
    static void OnApplicationQuit();
};

} // namespace Hollowpine::Multiplication::Analytics
