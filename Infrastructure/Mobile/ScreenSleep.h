#pragma once
// Whether the screen may dim and sleep while the game runs. On the desktop this is
// the window system's screen saver; the game keeps it away while it is played.
namespace Hollowpine::Infrastructure::Mobile {

class ScreenSleep {
  public:
    // The screen never sleeps.
    static constexpr int NeverSleep = -1;
    // The system's own screen timeout applies.
    static constexpr int SystemSetting = -2;

    [[nodiscard]] static int SleepTimeout();
    static void SetSleepTimeout(int timeout);
};

} // namespace Hollowpine::Infrastructure::Mobile
