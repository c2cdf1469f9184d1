/*
 * Keeps an ordered list of skins and shows them as one combined skin. AddSkin, RemoveSkin and
 * ReplaceSkin edit the list and then call Recompose, which builds a new skin from the whole list
 * and gives it to the renderer.
 */
#include "Infrastructure/Characters/Skins/SkinableObject.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Skeleton/SkeletonRenderer.h"

#include <algorithm>

namespace Hollowpine::Infrastructure::Characters {

Engine::Skeletal::SkeletonRenderer* SkinableObject::Renderer() const {
    if (auto* own = skeleton.Get()) return own;
    return GetSceneObject().GetComponent<Engine::Skeletal::SkeletonRenderer>();
}

void SkinableObject::Start() {
    if (started) return;
    started = true;
    // The skin worn from the start goes first, under whatever was added before this frame.
    if (auto* renderer = Renderer(); renderer && renderer->GetSkeleton())
        if (auto own = renderer->GetSkeleton()->GetSkin()) skins.insert(skins.begin(), std::move(own));
}

void SkinableObject::AddSkin(SkinPointer skin) {
    // A null must not enter the list, since Recompose dereferences its entries unchecked.
    if (!skin) return;
    skins.push_back(std::move(skin));
    Recompose();
}

void SkinableObject::RemoveSkin(const SkinPointer& skin) {
    // One entry is erased per call, so a skin added twice has to be removed twice.
    if (const auto found = std::ranges::find(skins, skin); found != skins.end()) skins.erase(found);
    Recompose();
}

void SkinableObject::ReplaceSkin(const SkinPointer& oldSkin, SkinPointer newSkin) {
    if (const auto found = std::ranges::find(skins, oldSkin); found != skins.end()) skins.erase(found);
    // The new skin goes to the end, not into the old one's place: replacing B by D in A, B, C
    // gives A, C, D. It is added even when the old one was not found.
    if (newSkin) skins.push_back(std::move(newSkin));
    Recompose();
}

SkinPointer SkinableObject::Skin() const {
    const auto* renderer = Renderer();
    return renderer && renderer->GetSkeleton() ? renderer->GetSkeleton()->GetSkin() : nullptr;
}

void SkinableObject::Recompose() {
    auto* renderer = Renderer();
    // The list has already been edited by now, so the change is not lost: it shows at the next
    // call that finds a renderer.
    if (!renderer) {
        Engine::Log::Error("Skeleton animation reference is null!");
        return;
    }
    auto composed = std::make_shared<Engine::Skeletal::Skin>("runtime_composable_skin");
    for (const auto& skin : skins)
        composed->AddSkin(*skin);
    renderer->SetSkin(std::move(composed));
}

} // namespace Hollowpine::Infrastructure::Characters
