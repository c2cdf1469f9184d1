#pragma once
// Keeps its scene object (with its whole tree) across scene loads, from its first frame on.
#include "Engine/Core/Component.h"

namespace Hollowpine::Infrastructure {

class PersistentAcrossScenesComponent : public Engine::Component {
protected:
    void Start() override;
};

} // namespace Hollowpine::Infrastructure
