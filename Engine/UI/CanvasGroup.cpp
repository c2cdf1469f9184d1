#include "Engine/UI/CanvasGroup.h"

#include "Engine/Core/SceneObject.h"

namespace Engine {

float CanvasGroup::AlphaFor(const SceneObject& object) {
    float alpha = 1.0f;
    for (const SceneObject* node = &object; node; node = node->Parent())
        for (const auto* group : node->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            alpha *= group->alpha;
            if (group->ignoreParentGroups) return alpha;
        }
    return alpha;
}

bool CanvasGroup::InteractableFor(const SceneObject& object) {
    for (const SceneObject* node = &object; node; node = node->Parent())
        for (const auto* group : node->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            if (!group->interactable) return false;
            if (group->ignoreParentGroups) return true;
        }
    return true;
}

bool CanvasGroup::BlocksRaycastsFor(const SceneObject& object) {
    for (const SceneObject* node = &object; node; node = node->Parent())
        for (const auto* group : node->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) continue;
            if (!group->blocksRaycasts) return false;
            if (group->ignoreParentGroups) return true;
        }
    return true;
}

} // namespace Engine
