#include "Infrastructure/Characters/SkeletonDirection.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Skeleton/SkeletonRenderer.h"
#include "Infrastructure/State.h"
#include "Infrastructure/StateMachine.h"

#include <cmath>

namespace Hollowpine::Infrastructure::Characters {

void SkeletonDirection::OnEnterState() {
    auto* renderer = skeletonRenderer.Get();
    auto* skeleton = renderer ? renderer->GetSkeleton() : nullptr;
    if (!skeleton) return;
    const float scaleX = std::fabs(skeleton->scaleX) * (flipX ? -1.0f : 1.0f);
    if (scaleX == skeleton->scaleX) return;
    skeleton->scaleX = scaleX;
    // The mirror shows in this very frame, also on a skeleton whose pose is held.
    renderer->Refresh();
}

SkeletonDirection* SkeletonDirection::Of(const State* state) {
    return state ? state->GetSceneObject().GetComponent<SkeletonDirection>() : nullptr;
}

FacingStates AddFacingStates(Engine::SceneObject& owner, Engine::Skeletal::SkeletonRenderer& renderer) {
    auto& facing = owner.CreateChild("Facing");
    FacingStates states;
    const auto add = [&](const char* name, bool flip) {
        auto& object = facing.CreateChild(name);
        auto& state = object.AddComponent<State>();
        auto& direction = object.AddComponent<SkeletonDirection>();
        direction.skeletonRenderer = &renderer;
        direction.flipX = flip;
        direction.multiplier = flip ? -1 : 1;
        return &state;
    };
    states.right = add("Right", false);
    states.left = add("Left", true);
    // The machine finds its states when it is made: they come first.
    auto& machine = facing.AddComponent<StateMachine>();
    const auto* skeleton = renderer.GetSkeleton();
    machine.initialState = skeleton && skeleton->scaleX < 0 ? states.left : states.right;
    // In force at once, so a walk started before the machine's first frame is not undone by it.
    machine.ChangeState(machine.initialState.Get());
    return states;
}

} // namespace Hollowpine::Infrastructure::Characters
