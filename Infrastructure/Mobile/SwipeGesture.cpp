/*
 * Measures a drag between its begin and end events and raises swipes from the difference. The
 * begin handler stores position and time, and the end handler checks duration first, then each
 * axis. Both listeners are dropped on deactivation, while the four swipe streams last until the
 * object is destroyed.
 */
#include "Infrastructure/Mobile/SwipeGesture.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/PointerEventTrigger.h"

#include <cmath>

namespace Hollowpine::Infrastructure::Mobile {

void SwipeGesture::OnActivate() {
    // One listener per object is enough; later activations reuse it.
    auto& listener = GetSceneObject().GetOrAddComponent<Engine::PointerEventTrigger>();
    Engine::Ref<SwipeGesture> self(this);
    listener.OnBeginDragAsObservable()
        .Subscribe([self](const Engine::PointerEventData& event) {
            if (auto* gesture = self.Get()) gesture->OnBeginDrag(event);
        })
        .AddTo(subscriptions);
    listener.OnEndDragAsObservable()
        .Subscribe([self](const Engine::PointerEventData& event) {
            if (auto* gesture = self.Get()) gesture->OnEndDrag(event);
        })
        .AddTo(subscriptions);
}

void SwipeGesture::OnDestroy() {
    ReactiveBaseComponent::OnDestroy();
    // Completing the streams tells their subscribers that no more swipes will come.
    for (auto* stream : {&swipeLeft, &swipeRight, &swipeDown, &swipeUp})
        stream->OnCompleted();
}

void SwipeGesture::OnBeginDrag(const Engine::PointerEventData& event) {
    // A drag that belongs to another object must not overwrite the stored start.
    if (event.pointerDrag.Get() != &GetSceneObject()) return;
    beginPosition = ToScreen(event.position);
    beginTime = Now();
}

void SwipeGesture::OnEndDrag(const Engine::PointerEventData& event) {
    // The limit itself is too slow: with the default 1.0, a drag of exactly one second is dropped.
    // Before any begin, beginTime is minus infinity, so the difference is infinite and this
    // returns.
    if (Now() - beginTime >= ThresholdSenconds) return;
    const Engine::Vector2 begin = beginPosition;
    const Engine::Vector2 end = ToScreen(event.position);
    const float horizontal = std::fabs(end.x - begin.x);
    const float vertical = std::fabs(end.y - begin.y);
    // With the default distance of 100, a drag from (200, 300) to (350, 180) covers 150 and 120,
    // so it raises right and then down.
    if (end.x < begin.x && horizontal >= ThresholdDistance) swipeLeft.OnNext({});
    if (end.x > begin.x && horizontal >= ThresholdDistance) swipeRight.OnNext({});
    if (end.y < begin.y && vertical >= ThresholdDistance) swipeDown.OnNext({});
    if (end.y > begin.y && vertical >= ThresholdDistance) swipeUp.OnNext({});
}

Engine::Vector2 SwipeGesture::ToScreen(Engine::Vector2 windowPoint) {
    return {windowPoint.x, Engine::Input::ScreenSize().y - windowPoint.y};
}

double SwipeGesture::Now() { return Engine::Time::RealtimeSinceStartup(); }

} // namespace Hollowpine::Infrastructure::Mobile
