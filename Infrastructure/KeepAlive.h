#pragma once
// Keeps its scene object (with its whole tree) across scene loads, from creation on.
#include "Engine/Core/Component.h"

namespace Hollowpine::Infrastructure {

class KeepAlive : public Engine::Component {
protected:
    void Awake() override;
};

} // namespace Hollowpine::Infrastructure
