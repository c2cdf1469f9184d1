#pragma once
// Alpha and interaction for a whole subtree. Nested groups multiply their alpha and
// AND their flags, up to a group that ignores its parents.
#include "Engine/Core/Component.h"

namespace Engine {

class SceneObject;

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The effective values for an object, from the groups on it and above it.
    [[nodiscard]] static float AlphaFor(const SceneObject& object);
    [[nodiscard]] static bool InteractableFor(const SceneObject& object);
    [[nodiscard]] static bool BlocksRaycastsFor(const SceneObject& object);
};

// Clips the drawing and the hits of its subtree to its rectangle (axis aligned).
class RectMask2D : public Component {};

} // namespace Engine
