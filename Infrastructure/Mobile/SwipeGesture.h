#pragma once
// Turns quick drags over this object into swipes. A drag that ends less than
// ThresholdSenconds after it began raises one event per axis along which it
// covered at least ThresholdDistance screen pixels, so a diagonal drag can raise a
// horizontal and a vertical swipe together. Screen y points up, as players think
// of "up". Listens from activation to deactivation.
#include "Engine/Core/Math.h"
#include "Engine/Reactive/Observable.h"
#include "Engine/Reactive/Subject.h"
#include "Engine/Reactive/Unit.h"
#include "Engine/UI/PointerEvents.h"
#include "Infrastructure/ReactiveBaseComponent.h"

#include <limits>

namespace Hollowpine::Infrastructure::Mobile {

class SwipeGesture : public ReactiveBaseComponent {
  public:
    // Editor fields: the longest drag that still counts, and the shortest distance along an axis.
    float ThresholdSenconds = 1.0f;
    float ThresholdDistance = 100.0f;

    [[nodiscard]] Engine::Observable<Engine::Unit> OnSwipeLeft() const { return swipeLeft.AsObservable(); }
    [[nodiscard]] Engine::Observable<Engine::Unit> OnSwipeRight() const { return swipeRight.AsObservable(); }
    [[nodiscard]] Engine::Observable<Engine::Unit> OnSwipeDown() const { return swipeDown.AsObservable(); }
    [[nodiscard]] Engine::Observable<Engine::Unit> OnSwipeUp() const { return swipeUp.AsObservable(); }

  protected:
    void OnActivate() override;
    void OnDestroy() override;

  private:
    void OnBeginDrag(const Engine::PointerEventData& event);
    void OnEndDrag(const Engine::PointerEventData& event);
    // A window point (y down) as a screen point (y up).
    [[nodiscard]] static Engine::Vector2 ToScreen(Engine::Vector2 windowPoint);
    [[nodiscard]] static double Now();

    Engine::Vector2 beginPosition{};
    // No drag has begun yet: no end can be quick enough.
    double beginTime = -std::numeric_limits<double>::infinity();
    Engine::Subject<Engine::Unit> swipeLeft, swipeRight, swipeDown, swipeUp;
};

} // namespace Hollowpine::Infrastructure::Mobile
