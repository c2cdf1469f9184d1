#pragma once
// A skeleton's mouth as a speaking line moves it: while the line holds a shape, the
// skeleton's "mouth" slot shows the attachment of that shape ("mouth_A" .. "mouth_H"),
// set after the animations are applied so that an idle or happy animation keying the
// mouth does not win over the line; at rest (X) the animations have the mouth again.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Infrastructure/Characters/LipSync/Mouth.h"

#include <memory>
#include <optional>

namespace Engine::Skeletal {
class SkeletonRenderer;
}

namespace Hollowpine::Infrastructure::Characters::LipSync {

class SkeletonMouth final : public Engine::Component, public IMouth {
  public:
    static constexpr const char* SlotName = "mouth";

    // The mouth of a skeleton, added beside its renderer once; null without a renderer.
    [[nodiscard]] static std::shared_ptr<SkeletonMouth> Of(Engine::Skeletal::SkeletonRenderer* renderer);

    void SetMouthShape(MouthShape shape) override;
    // The shape the line holds now; empty at rest.
    [[nodiscard]] std::optional<MouthShape> Held() const { return held_; }

  protected:
    void OnDestroy() override;

  private:
    Engine::Ref<Engine::Skeletal::SkeletonRenderer> renderer_;
    std::optional<MouthShape> held_;
    int hook_ = -1;
};

} // namespace Hollowpine::Infrastructure::Characters::LipSync
