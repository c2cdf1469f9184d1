/*
 * Joins the hint's status and the visibility variable into isActive, and lets isActive drive the
 * hand and its idle timeline. Turning on goes through a cancellable delay, turning off takes
 * effect at once.
 */
#include "Multiplication/App/Help/LevelActionHelpPointer.h"

#include "Engine/Async/Awaitables.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Reactive/Observables.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Infrastructure/Extensions/Observables.h"
#include "Multiplication/App/Levels/PointerDownTrigger.h"

namespace Hollowpine::Multiplication::App::Help {

void LevelActionHelpPointer::OnActivate() {
    // A new source for each activation: the one cancelled in OnDeactivate would end later delays
    // as soon as they began.
    delays = std::make_shared<Engine::CancellationTokenSource>();
    auto dueStream = state->AsObservable().Select([](HelpActionStatus status) {
        return status == HelpActionStatus::ShouldBeShown;
    });
    std::vector<Engine::Observable<bool>> sources{dueStream};
    // Without a visibility variable a constant false stands in, so the hand stays hidden.
    if (auto* visible = isVisible.Get()) sources.push_back(visible->AsObservable());
    else sources.push_back(Engine::Observables::Return(false));
    Infrastructure::Observables::AreAllTrue(std::move(sources))
        .Subscribe([this](bool active) { isActive.SetValue(active); })
        .AddTo(subscriptions);

    // The property tells only changes; the current value at once.
    isActive.AsObservable()
        .Subscribe([this](bool active) {
            if (active) ApplyStateAfterDelay(delays->Token()).Forget();
            else ApplyState();
        })
        .AddTo(subscriptions);

    // A touch counts even while the status is still Initial; EnableHelpForUIActionStage then
    // leaves the hint at ReviewedByUser.
    Levels::PointerDownTrigger::OnPointerDownAsObservable(touchableObject.Get())
        .Subscribe([this](const Engine::Unit&) { state->SetValue(HelpActionStatus::ReviewedByUser); })
        .AddTo(subscriptions);
}

void LevelActionHelpPointer::OnDeactivate() {
    if (delays) delays->Cancel();
    ReactiveBaseComponent::OnDeactivate();
}

Engine::Task<void> LevelActionHelpPointer::ApplyStateAfterDelay(Engine::CancellationToken token) {
    try {
        co_await Engine::Delay(delayInSeconds, token);
    } catch (const Engine::OperationCanceledException&) {
        co_return;
    }
    // ApplyState reads isActive again, so a hint that went inactive during the delay stays hidden
    // when the delay ends.
    if (IsAlive()) ApplyState();
}

void LevelActionHelpPointer::ApplyState() {
    const bool active = isActive.Value();
    if (auto* hand = handPointer.Get()) hand->SetActive(active);
    if (auto* timeline = idleTimeline.Get()) timeline->GetSceneObject().SetActive(active);
}

} // namespace Hollowpine::Multiplication::App::Help
