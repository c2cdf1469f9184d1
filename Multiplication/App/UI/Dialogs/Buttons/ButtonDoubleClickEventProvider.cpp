/*
 * Counts clicks as they arrive and judges them later in Update, once the button has been quiet for
 * the interval. Deactivating drops an unfinished group.
 */
#include "Multiplication/App/UI/Dialogs/Buttons/ButtonDoubleClickEventProvider.h"

#include "Engine/Core/Time.h"
#include "Engine/UI/Button.h"

namespace Hollowpine::Multiplication::App::UI::Dialogs {

void ButtonDoubleClickEventProvider::OnActivate() {
    clicksInGroup = 0;
    if (auto* button = targetButton.Get())
        button->OnClickAsObservable()
            .Subscribe([this](const Engine::Unit&) {
                ++clicksInGroup;
                lastClickAt = Engine::Time::UnscaledTime();
            })
            .AddTo(subscriptions);
}

void ButtonDoubleClickEventProvider::OnDeactivate() {
    ReactiveBaseComponent::OnDeactivate();
    clicksInGroup = 0;
}

void ButtonDoubleClickEventProvider::Update() {
    if (clicksInGroup == 0) return;
    // Each tap restarts the wait: with 0.3 s, taps at 0, 0.2 and 0.4 form one group, which ends at
    // about 0.7.
    if (Engine::Time::UnscaledTime() - lastClickAt < throatleIntervalInSeconds) return;
    const bool isDouble = clicksInGroup >= 2;
    // Reset before raising, so that taps counted during the handlers start a new group.
    clicksInGroup = 0;
    if (isDouble) doubleClick.OnNext(Engine::Unit{});
}

} // namespace Hollowpine::Multiplication::App::UI::Dialogs
