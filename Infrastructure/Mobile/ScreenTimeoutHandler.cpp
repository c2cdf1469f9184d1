#include "Infrastructure/Mobile/ScreenTimeoutHandler.h"

#include "Engine/Core/SceneObject.h"
#include "Infrastructure/Mobile/ApplicationLifecycle.h"
#include "Infrastructure/Mobile/ScreenSleep.h"

namespace Hollowpine::Infrastructure::Mobile {

void ScreenTimeoutHandler::Awake() {
    ReactiveBaseComponent::Awake();
    ApplicationLifecycle::ReportPlatformEvents();
    // The platform's notifications reach the handler for as long as its object lives.
    Engine::Ref<ScreenTimeoutHandler> self(this);
    ApplicationLifecycle::FocusChanged()
        .Subscribe([self](bool hasFocus) {
            if (auto* handler = self.Get()) handler->OnApplicationFocus(hasFocus);
        })
        .AddTo(GetSceneObject());
    ApplicationLifecycle::PauseChanged()
        .Subscribe([self](bool paused) {
            if (auto* handler = self.Get()) handler->OnApplicationPause(paused);
        })
        .AddTo(GetSceneObject());
}

void ScreenTimeoutHandler::OnActivate() {
    // Deactivation ends this subscription but leaves the last timeout in force.
    isAppPaused
        .Subscribe([](bool paused) {
            ScreenSleep::SetSleepTimeout(paused ? ScreenSleep::SystemSetting : ScreenSleep::NeverSleep);
        })
        .AddTo(subscriptions);
}

} // namespace Hollowpine::Infrastructure::Mobile
