/*
 * Turns the pointer-down callbacks of a scene object into a stream through one subject, shared by
 * all who ask for that object's stream.
 */
#include "Multiplication/App/Levels/PointerDownTrigger.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Reactive/Observables.h"

namespace Hollowpine::Multiplication::App::Levels {

void PointerDownTrigger::OnPointerDown(Engine::PointerEventData&) { pointerDown.OnNext(Engine::Unit{}); }

// Completing the subject tells subscribers that no further presses will come.
void PointerDownTrigger::OnDestroy() { pointerDown.OnCompleted(); }

Engine::Observable<Engine::Unit> PointerDownTrigger::OnPointerDownAsObservable(Engine::Component* component) {
    if (!component || !component->IsAlive()) return Engine::Observables::Empty<Engine::Unit>();
    auto& trigger = component->GetSceneObject().GetOrAddComponent<PointerDownTrigger>();
    return trigger.PointerDowns();
}

} // namespace Hollowpine::Multiplication::App::Levels
