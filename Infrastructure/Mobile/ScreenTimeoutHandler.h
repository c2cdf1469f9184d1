#pragma once
// Keeps the screen awake while the game is in the foreground and lets the system's
// screen timeout apply while it is paused or has lost the focus. Of a focus and a
// pause notification, the last one wins.
#include "Engine/Reactive/ReactiveProperty.h"
#include "Infrastructure/ReactiveBaseComponent.h"

namespace Hollowpine::Infrastructure::Mobile {

class ScreenTimeoutHandler : public ReactiveBaseComponent {
  public:
    // Whether the application is paused or has lost the focus.
    Engine::ReactiveProperty<bool> isAppPaused{false};

    void OnApplicationFocus(bool hasFocus) { isAppPaused.SetValue(!hasFocus); }
    void OnApplicationPause(bool paused) { isAppPaused.SetValue(paused); }

  protected:
    void Awake() override;
    void OnActivate() override;
};

} // namespace Hollowpine::Infrastructure::Mobile
