/*
 * Runs a component's setup once, whether the first frame or an explicit call asks for it first.
 */
#include "Infrastructure/InitializableBehaviour.h"

namespace Hollowpine::Infrastructure {

void InitializableBehaviour::Initialize() {
    if (initialized) return;
    OnInitialize();
    // Set only after OnInitialize() returns, so a setup that throws is tried again on the next
    // call.
    initialized = true;
}

void InitializableBehaviour::Start() { Initialize(); }

void InitializableBehaviour::InitializeDependencies(std::span<IInitializable* const> dependencies) {
    for (auto* dependency : dependencies)
        if (dependency) dependency->Initialize();
}

} // namespace Hollowpine::Infrastructure
