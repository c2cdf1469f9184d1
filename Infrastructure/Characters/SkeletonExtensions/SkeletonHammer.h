#pragma once
// The koala's hammer shown alone on a skeleton of its own (a hammer in a paw drawn apart
// from the koala, a preview): with the default-skin fallback off, the skin of the chosen
// hammer is all the skeleton shows, and it follows the choice. One renderer serves the
// world and the canvas here, so one component serves both kinds of the hammer.
// DisableDefaultSkin does the same with one fixed skin.
#include "Engine/Core/Object.h"
#include "Engine/Reactive/Observable.h"
#include "Infrastructure/ReactiveBaseComponent.h"
#include "Infrastructure/Characters/Skins/SkinableObject.h"

namespace Engine::Skeletal {
class SkeletonRenderer;
}

namespace Hollowpine::Infrastructure::Characters {

class SkeletonAnimationHammer : public ReactiveBaseComponent {
public:
    // Editor fields: the renderer, and the skin of the hammer category's chosen item (the
    // current one at once, then every new choice).
    Engine::Ref<Engine::Skeletal::SkeletonRenderer> skeletonAnimation;
    Engine::Observable<SkinPointer> category;

protected:
    void OnActivate() override;
};
using SkeletonGraphicHammer = SkeletonAnimationHammer;

class DisableDefaultSkin : public ReactiveBaseComponent {
public:
    // Editor fields.
    Engine::Ref<Engine::Skeletal::SkeletonRenderer> target;
    SkinPointer skinAsset;

protected:
    void OnActivate() override;
};
using DisableDefaultSkinForSkeletonAnimation = DisableDefaultSkin;
using DisableDefaultSkinForSkeletonGraphic = DisableDefaultSkin;

} // namespace Hollowpine::Infrastructure::Characters
