#include "Infrastructure/Mobile/ScreenSleep.h"

#include <SDL.h>

namespace Hollowpine::Infrastructure::Mobile {
namespace {

int current = ScreenSleep::SystemSetting;

} // namespace

int ScreenSleep::SleepTimeout() { return current; }

void ScreenSleep::SetSleepTimeout(int timeout) {
    current = timeout;
    // Without a video system (headless runs, tests) there is no screen to keep awake.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (timeout == NeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

} // namespace Hollowpine::Infrastructure::Mobile
