/*
 * Creates and destroys an effect object in answer to named skeleton events, choosing it by the
 * selected item's id. OnActivate subscribes to the item and then listens on the renderer's
 * animation state; the listener calls StopEffect and StartEffect. StartEffect reads selectedItem
 * at that moment and keeps the result in effect, where StopEffect finds it.
 */
#include "Infrastructure/Characters/SkeletonExtensions/HammerEffects.h"

#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Skeleton/SkeletonRenderer.h"

#include <algorithm>

namespace Hollowpine::Infrastructure::Characters {

void HammerEffects::OnActivate() {
    Unregister();
    const Engine::Ref<HammerEffects> self(this);
    subscriptions.Add(category.Subscribe([self](const std::string& item) {
        // Only the id is stored here. An effect already running stays as it is, and the new choice
        // counts from the next StartEffect.
        if (self) self->selectedItem = item;
    }));
    auto* renderer = skeletonAnimation.Get();
    auto* state = renderer ? renderer->State() : nullptr;
    // Without a state there are no events to hear, but the subscription above is already made, so
    // selectedItem is still kept up to date.
    if (!state) return;
    listener = state->AddListener([self](Engine::Skeletal::AnimationEventType type, Engine::Skeletal::TrackEntry&,
                                         const Engine::Skeletal::Event* event) {
        if (type != Engine::Skeletal::AnimationEventType::Event || !event || !event->data || !self) return;
        const auto& name = event->data->name;
        // Stop first: one event that both stops and starts makes a fresh effect.
        if (!self->stopEffectEventName.empty() && name == self->stopEffectEventName) self->StopEffect();
        if (!self->startEffectEventName.empty() && name == self->startEffectEventName) self->StartEffect();
    });
    registeredOn = state;
}

void HammerEffects::OnDeactivate() {
    ReactiveBaseComponent::OnDeactivate();
    Unregister();
}

void HammerEffects::OnDestroy() {
    Unregister();
    ReactiveBaseComponent::OnDestroy();
}

void HammerEffects::StartEffect() {
    // A start before the last effect was stopped replaces it: never two at once.
    StopEffect();
    const auto matches = std::count_if(effects.begin(), effects.end(),
                                       [this](const HammerEffect& candidate) { return candidate.inventoryItem == selectedItem; });
    // The old effect is already gone here, so an item with no entry ends up showing nothing
    // instead of the previous item's effect.
    if (matches == 0) return;
    if (matches > 1)
        Engine::Log::Warning("[HammerEffects]: " + std::to_string(matches) + " effects for " + selectedItem +
                             ", the first is shown");
    const auto found = std::find_if(effects.begin(), effects.end(),
                                    [this](const HammerEffect& candidate) { return candidate.inventoryItem == selectedItem; });
    // An entry may lack a template; calling an empty std::function would throw.
    if (!found->particleSystemTemplate) return;
    effect = &found->particleSystemTemplate(GetSceneObject());
}

void HammerEffects::StopEffect() {
    if (auto* running = effect.Get()) Engine::Destroy(running);
    effect = nullptr;
}

void HammerEffects::Unregister() {
    auto* renderer = skeletonAnimation.Get();
    // The listener id means something only to the state that gave it, so it is handed back just
    // when the renderer still has that state.
    if (registeredOn && renderer && renderer->State() == registeredOn) renderer->State()->RemoveListener(listener);
    registeredOn = nullptr;
    listener = 0;
}

} // namespace Hollowpine::Infrastructure::Characters
