#pragma once
// A BaseComponent that owns the subscriptions taken while it is active: every
// deactivation releases them and leaves an empty collection for the next activation.
#include "Infrastructure/BaseComponent.h"
#include "Engine/Reactive/Disposable.h"

namespace Hollowpine::Infrastructure {

class ReactiveBaseComponent : public BaseComponent {
protected:
    // The creation hook; an override calls the base first.
    void Awake() override;
    // An override calls the base so that the subscriptions are released.
    void OnDeactivate() override;
    // Releases what is still held, so no callback outlives the component.
    void OnDestroy() override;

    // Activation scope: add every subscription taken in OnActivate() here.
    Engine::CompositeDisposable subscriptions;
};

} // namespace Hollowpine::Infrastructure
