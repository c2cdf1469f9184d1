#pragma once
// A character that wears several skins at once: its visible skin is put together from a
// list (the first is the skeleton's own skin at the start; later skins win where two
// dress the same slot under the same name), and composed again at every change.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Skeleton/SkeletonData.h"

#include <memory>
#include <vector>

namespace Engine::Skeletal {
class SkeletonRenderer;
}

namespace Hollowpine::Infrastructure::Characters {

using SkinPointer = std::shared_ptr<const Engine::Skeletal::Skin>;

class SkinableObject : public Engine::Component {
public:
    // Editor field: the character's renderer (the one on this object when left empty).
    Engine::Ref<Engine::Skeletal::SkeletonRenderer> skeleton;

    void AddSkin(SkinPointer skin);
    // Removes the first occurrence (nothing when it is not there) and composes again.
    void RemoveSkin(const SkinPointer& skin);
    void ReplaceSkin(const SkinPointer& oldSkin, SkinPointer newSkin);
    [[nodiscard]] const std::vector<SkinPointer>& Skins() const { return skins; }
    // The skin the skeleton wears now.
    [[nodiscard]] SkinPointer Skin() const;

protected:
    void Start() override;

private:
    void Recompose();
    [[nodiscard]] Engine::Skeletal::SkeletonRenderer* Renderer() const;

    std::vector<SkinPointer> skins;
    bool started = false;
};

} // namespace Hollowpine::Infrastructure::Characters
