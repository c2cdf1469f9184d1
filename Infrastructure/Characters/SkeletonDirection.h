#pragma once
// One facing of a character, placed on a state of its facing machine: entering the state
// mirrors the skeleton (or not) and tells the walkers which sign movement along x takes
// in this facing. A character usually has two, "Right" and "Left" (AddFacingStates).
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Infrastructure/IStateEnterHandler.h"

namespace Engine {
class SceneObject;
namespace Skeletal {
class SkeletonRenderer;
}
} // namespace Engine
namespace Hollowpine::Infrastructure {
class State;
}

namespace Hollowpine::Infrastructure::Characters {

class SkeletonDirection : public Engine::Component, public IStateEnterHandler {
public:
    // Editor fields.
    Engine::Ref<Engine::Skeletal::SkeletonRenderer> skeletonRenderer;
    bool flipX = false;
    int multiplier = 1;

    [[nodiscard]] int Multiplier() const { return multiplier; }
    // The skeleton's x scale keeps its size and takes this facing's sign.
    void OnEnterState() override;

    // The direction on a facing state; null for none (or no state).
    [[nodiscard]] static SkeletonDirection* Of(const State* state);
};

struct FacingStates {
    State* right = nullptr;
    State* left = nullptr;
};

// A "Facing" machine under `owner` with the two facings of a character drawn looking to
// the right: "Right" (as drawn, +1) and "Left" (mirrored, -1). The machine starts in the
// facing the skeleton shows now.
FacingStates AddFacingStates(Engine::SceneObject& owner, Engine::Skeletal::SkeletonRenderer& renderer);

} // namespace Hollowpine::Infrastructure::Characters
