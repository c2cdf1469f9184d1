/*
 * Turns off a skeleton's default-skin fallback and then sets a skin, either from an observable or
 * a fixed one.
 */
#include "Infrastructure/Characters/SkeletonExtensions/SkeletonHammer.h"

#include "Engine/Skeleton/SkeletonRenderer.h"

namespace Hollowpine::Infrastructure::Characters {

void SkeletonAnimationHammer::OnActivate() {
    auto* renderer = skeletonAnimation.Get();
    if (!renderer || !renderer->GetSkeleton()) return;
    // The fallback goes off before subscribing, because the current skin arrives during the
    // subscription.
    renderer->GetSkeleton()->SetDefaultSkinFallback(false);
    // The callback needs just the renderer, so it captures a Ref to that and checks it on each
    // delivery.
    const Engine::Ref<Engine::Skeletal::SkeletonRenderer> shown(renderer);
    subscriptions.Add(category.Subscribe([shown](const SkinPointer& skin) {
        if (auto* target = shown.Get()) target->SetSkin(skin);
    }));
}

void DisableDefaultSkin::OnActivate() {
    auto* renderer = target.Get();
    if (!renderer || !renderer->GetSkeleton()) return;
    renderer->GetSkeleton()->SetDefaultSkinFallback(false);
    renderer->SetSkin(skinAsset);
}

} // namespace Hollowpine::Infrastructure::Characters
