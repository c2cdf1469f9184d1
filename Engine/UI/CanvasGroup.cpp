/*
 * Combines the canvas groups on an object and its ancestors into one alpha or flag, walking from
 * the nearest outwards and stopping at an enabled group that ignores its parents. CanvasGroupChain
 * keeps the walk's result for repeated questions.
 */
#include "Engine/UI/CanvasGroup.h"

#include "Engine/Core/SceneObject.h"

namespace Engine {
namespace {

std::vector<const CanvasGroup*> ChainOf(const SceneObject& object) {
    std::vector<const CanvasGroup*> chain;
    for (const SceneObject* node = &object; node; node = node->Parent())
        for (const auto* group : node->GetComponents<CanvasGroup>()) chain.push_back(group);
    return chain;
}

} // namespace

const std::vector<const CanvasGroup*>& CanvasGroupChain::Of(const SceneObject& object) {
    if (foundAt_ != SceneChanges::HierarchyVersion() || object_ != &object) {
        groups_ = ChainOf(object);
        foundAt_ = SceneChanges::HierarchyVersion();
        object_ = &object;
    }
    return groups_;
}

float CanvasGroup::AlphaFor(const SceneObject& object) {
    float alpha = 1.0f;
    for (const CanvasGroup* group : ChainOf(object)) {
        // A disabled group is passed over entirely, its ignoreParentGroups included.
        if (!group->Enabled()) continue;
        // Two groups at 0.5 give 0.25; when the nearer one ignores its parents the result stays
        // 0.5.
        alpha *= group->alpha;
        if (group->ignoreParentGroups) return alpha;
    }
    return alpha;
}

bool CanvasGroup::InteractableFor(const SceneObject& object) { return InteractableFor(ChainOf(object)); }

bool CanvasGroup::InteractableFor(const std::vector<const CanvasGroup*>& chain) {
    for (const CanvasGroup* group : chain) {
        if (!group->Enabled()) continue;
        // Tested before ignoreParentGroups: ignoring the parents does not lift a group's own
        // block.
        if (!group->interactable) return false;
        if (group->ignoreParentGroups) return true;
    }
    return true;
}

bool CanvasGroup::BlocksRaycastsFor(const SceneObject& object) {
    for (const CanvasGroup* group : ChainOf(object)) {
        if (!group->Enabled()) continue;
        if (!group->blocksRaycasts) return false;
        if (group->ignoreParentGroups) return true;
    }
    return true;
}

} // namespace Engine
