#pragma once
// What one canvas draws, kept between frames. The walk (which objects are visited, with
// their rectangle, canvas groups and mask looked up once) is made again only after the
// tree changed; the placing of the graphics (matrices, alpha, clips) only after a
// transform, a rectangle, a group or the window size did. Every query of the tree's
// type looks up happens in the walk, none per frame.
#include "Engine/Core/Math.h"
#include "Engine/Core/Transform.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace Engine {

class Canvas;
class CanvasGroup;
class Graphic;
class LookHash;
class RectTransform;
class SceneObject;

struct UiElement {
    Graphic* graphic = nullptr;
    Affine2D localToWindow{};
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    std::optional<Rect> clip;  // window pixels, from masks above
};

class UiDrawList {
public:
    // The graphics of the canvas in drawing order, placed for this window size.
    [[nodiscard]] const std::vector<UiElement>& Elements(const Canvas& canvas, Vector2 windowSize);
    // Adds everything the canvas's picture depends on besides the transforms and the
    // tree's shape (SceneChanges counts those): rectangles, groups, the graphics' looks.
    void HashLook(const Canvas& canvas, LookHash& hash);

private:
    static constexpr std::uint64_t Never = std::numeric_limits<std::uint64_t>::max();

    // What a node hands down to its children when placed.
    struct PlaceState {
        Affine2D matrix;
        float alpha = 1.0f;
        bool blocks = true;
        std::optional<Rect> clip;
    };

    struct Node {
        const SceneObject* object = nullptr;
        const RectTransform* rect = nullptr;
        int parent = -1;  // index of the parent's node; -1 for the canvas's own object
        std::uint32_t firstGroup = 0, groupCount = 0;  // in groups_
        bool mask = false;
    };

    void EnsureWalked(const Canvas& canvas);
    void Walk(const SceneObject& object, int parent);
    void Place(const Canvas& canvas, Vector2 windowSize);
    // The rectangles, groups and reference size that the placing depends on.
    [[nodiscard]] std::uint64_t LayoutHash(const Canvas& canvas) const;

    std::uint64_t walkedAt_ = Never;  // hierarchy version of the walk
    std::vector<Node> nodes_;         // in walking order: a parent before its children
    std::vector<const CanvasGroup*> groups_;
    std::vector<std::pair<Graphic*, int>> graphics_;  // with the index of their node

    std::uint64_t placedWalk_ = Never;  // the walk that was placed
    std::uint64_t placedTransforms_ = Never;
    std::uint64_t placedLayout_ = 0;
    Vector2 placedWindow_{-1.0f, -1.0f};
    std::vector<UiElement> elements_;
    std::vector<PlaceState> states_;  // scratch of the placing, one per node
};

} // namespace Engine
