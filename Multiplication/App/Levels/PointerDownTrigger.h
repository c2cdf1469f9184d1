#pragma once
// The pointer-down events of a scene object as a stream. The listener component is
// added to the object the first time someone asks for its stream.
#include "Engine/Core/Component.h"
#include "Engine/Reactive/Observable.h"
#include "Engine/Reactive/Subject.h"
#include "Engine/Reactive/Unit.h"
#include "Engine/UI/PointerEvents.h"

namespace Hollowpine::Multiplication::App::Levels {

class PointerDownTrigger : public Engine::Component, public Engine::IPointerDownHandler {
public:
    [[nodiscard]] Engine::Observable<Engine::Unit> PointerDowns() const { return pointerDown.AsObservable(); }
    void OnPointerDown(Engine::PointerEventData& event) override;

    // The pointer-down events of the component's scene object; a stream that never
    // emits when the component or its object is missing or destroyed.
    [[nodiscard]] static Engine::Observable<Engine::Unit> OnPointerDownAsObservable(Engine::Component* component);

protected:
    void OnDestroy() override;

private:
    Engine::Subject<Engine::Unit> pointerDown;
};

} // namespace Hollowpine::Multiplication::App::Levels
