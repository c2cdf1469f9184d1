#pragma once
// A component that sets itself up once: on its first frame, or earlier when other
// code calls Initialize() on it.
#include "Engine/Core/Component.h"
#include "Infrastructure/IInitializable.h"

#include <span>

namespace Hollowpine::Infrastructure {

class InitializableBehaviour : public Engine::Component, public IInitializable {
public:
    // Runs OnInitialize() the first time only.
    void Initialize() final;
    [[nodiscard]] bool IsInitialized() const { return initialized; }

protected:
    // The first-frame hook; an override calls the base.
    void Start() override;
    virtual void OnInitialize() = 0;
    // Initialises each dependency in order.
    static void InitializeDependencies(std::span<IInitializable* const> dependencies);

private:
    bool initialized = false;
};

} // namespace Hollowpine::Infrastructure
