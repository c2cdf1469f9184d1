#include "Infrastructure/Characters/LipSync/SkeletonMouth.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Skeleton/Skeleton.h"
#include "Engine/Skeleton/SkeletonRenderer.h"

#include <string>

namespace Hollowpine::Infrastructure::Characters::LipSync {

std::shared_ptr<SkeletonMouth> SkeletonMouth::Of(Engine::Skeletal::SkeletonRenderer* renderer) {
    if (!renderer) return nullptr;
    auto& mouth = renderer->GetSceneObject().GetOrAddComponent<SkeletonMouth>();
    if (mouth.hook_ < 0) {
        mouth.renderer_ = renderer;
        // After the animations, before the pictures are placed: the line's shape wins.
        mouth.hook_ = renderer->AddUpdateLocal(
            [held = std::weak_ptr<SkeletonMouth>(std::static_pointer_cast<SkeletonMouth>(mouth.shared_from_this()))](
                Engine::Skeletal::SkeletonRenderer& r) {
                const auto self = held.lock();
                if (!self || !self->held_) return;
                if (auto* skeleton = r.GetSkeleton())
                    skeleton->SetAttachment(SlotName, std::string("mouth_") + Letter(*self->held_));
            });
    }
    return std::static_pointer_cast<SkeletonMouth>(mouth.shared_from_this());
}

void SkeletonMouth::SetMouthShape(MouthShape shape) {
    if (shape == MouthShape::X)
        held_.reset();
    else
        held_ = shape;
    if (auto* renderer = renderer_.Get()) renderer->MarkDirty();
}

void SkeletonMouth::OnDestroy() {
    if (auto* renderer = renderer_.Get(); renderer && hook_ >= 0) renderer->RemoveHook(hook_);
    hook_ = -1;
}

} // namespace Hollowpine::Infrastructure::Characters::LipSync
