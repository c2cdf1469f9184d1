#pragma once
// The effect of the worn hammer, started and stopped by the character's animation events
// (a landing jump's "land"): each hammer has its own effect, made from its template as a
// child of this object when the start event comes and destroyed at the stop event. A
// hammer without an effect shows none.
#include "Engine/Core/Object.h"
#include "Engine/Reactive/Observable.h"
#include "Infrastructure/ReactiveBaseComponent.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
namespace Skeletal {
class SkeletonRenderer;
}
} // namespace Engine

namespace Hollowpine::Infrastructure::Characters {

struct HammerEffect {
    std::string inventoryItem;  // the item's stored id
    // Makes the effect under the given parent and returns it (the "template").
    std::function<Engine::SceneObject&(Engine::SceneObject& parent)> particleSystemTemplate;
};

class HammerEffects : public ReactiveBaseComponent {
public:
    // Editor fields. `category`: the id of the hammer category's worn item, the current
    // one at once and then every change.
    Engine::Observable<std::string> category;
    Engine::Ref<Engine::Skeletal::SkeletonRenderer> skeletonAnimation;
    std::string startEffectEventName;
    std::string stopEffectEventName;
    std::vector<HammerEffect> effects;

    // The running effect; null when none runs.
    [[nodiscard]] Engine::SceneObject* Effect() const { return effect.Get(); }
    [[nodiscard]] const std::string& SelectedItem() const { return selectedItem; }
    // What the two events do.
    void StartEffect();
    void StopEffect();

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    void Unregister();

    Engine::Ref<Engine::SceneObject> effect;
    std::string selectedItem;
    const void* registeredOn = nullptr;
    int listener = 0;
};

} // namespace Hollowpine::Infrastructure::Characters
