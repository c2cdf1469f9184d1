#pragma once
// Alpha and interaction for a whole subtree. Nested groups multiply their alpha and
// AND their flags, up to a group that ignores its parents.
#include "Engine/Core/Component.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace Engine {

class SceneObject;
class CanvasGroup;

// The canvas groups on an object and above it, nearest first, found again only after
// the tree changed: for what asks every frame (a control's tint).
class CanvasGroupChain {
public:
    [[nodiscard]] const std::vector<const CanvasGroup*>& Of(const SceneObject& object);

private:
    std::uint64_t foundAt_ = std::numeric_limits<std::uint64_t>::max();
    const SceneObject* object_ = nullptr;
    std::vector<const CanvasGroup*> groups_;
};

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
    // The same from the groups of a chain (nearest first).
    [[nodiscard]] static bool InteractableFor(const std::vector<const CanvasGroup*>& chain);
};

// Clips the drawing and the hits of its subtree to its rectangle (axis aligned).
class RectMask2D : public Component {};

} // namespace Engine
