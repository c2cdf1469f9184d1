/*
 * Adds each frame's time to duration while the component is activated and sends the total with the
 * closing event; a namePrefix of "Shop" gives "ShopOpened", then "ShopClosed".
 */
#include "Multiplication/Analytics/AnalyticsTimerComponent.h"

#include "Engine/Core/Time.h"
#include "Multiplication/Analytics/AppAnalytics.h"

namespace Hollowpine::Multiplication::Analytics {

void AnalyticsTimerComponent::OnActivate() { AppAnalytics::Workflow::OnScreenOpened(namePrefix + "Opened"); }

void AnalyticsTimerComponent::OnDeactivate() {
    AppAnalytics::Workflow::OnScreenClosed(namePrefix + "Closed", duration);
}

void AnalyticsTimerComponent::Update() {
    if (IsActivated()) duration += Engine::Time::DeltaTime();
}

} // namespace Hollowpine::Multiplication::Analytics
