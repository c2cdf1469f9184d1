#pragma once
// Switches another scene object on whenever this component is activated; it never
// switches it off again.
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Infrastructure/ReactiveBaseComponent.h"

namespace Hollowpine::Infrastructure {

class SceneObjectActivator : public ReactiveBaseComponent {
public:
    Engine::Ref<Engine::SceneObject> objectToActivate;

protected:
    void OnActivate() override;
};

} // namespace Hollowpine::Infrastructure
