/*
 * Flattens a canvas's object tree into arrays and turns them into a list of graphics with window
 * matrix, alpha and clip. Elements first renews the walk if the hierarchy version moved, then
 * repeats the placing if the walk, transforms, window size or layout hash differ from the last
 * one. The arrays refer to each other by index: a node names its parent and its range in groups_,
 * and a graphic names its node. HashLook needs only the walk, so it never places anything.
 */
#include "Engine/UI/UiDrawList.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Render/LookHash.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>

namespace Engine {
namespace {

// The smallest upright rectangle around a transformed one. All four corners count because a
// rotation can make any of them the outermost: a 10 by 10 square turned by 45 degrees gives a box
// about 14.1 wide.
Rect WindowBounds(const Affine2D& m, const Rect& r) {
    const Vector2 corners[] = {m.Apply(Vector3{r.x, r.y, 0}).XY(), m.Apply(Vector3{r.x + r.width, r.y, 0}).XY(),
                               m.Apply(Vector3{r.x, r.y + r.height, 0}).XY(),
                               m.Apply(Vector3{r.x + r.width, r.y + r.height, 0}).XY()};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const auto& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that don't meet give size zero instead of a negative one: spans 0..10 and 20..30
    // give x0 = 20, x1 = 10 and width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

} // namespace

void UiDrawList::EnsureWalked(const Canvas& canvas) {
    if (walkedAt_ == SceneChanges::HierarchyVersion()) return;
    nodes_.clear();
    groups_.clear();
    graphics_.clear();
    Walk(canvas.GetSceneObject(), -1);
    walkedAt_ = SceneChanges::HierarchyVersion();
}

void UiDrawList::Walk(const SceneObject& object, int parent) {
    if (!object.IsAlive() || !object.ActiveInHierarchy()) return;
    Node node;
    node.object = &object;
    node.rect = object.GetComponent<RectTransform>();
    node.parent = parent;
    // Taken before the groups are added, so the count below is the difference. The range stays
    // unbroken because children are walked only afterwards.
    node.firstGroup = static_cast<std::uint32_t>(groups_.size());
    for (const auto* group : object.GetComponents<CanvasGroup>())
        if (group->Enabled()) groups_.push_back(group);
    node.groupCount = static_cast<std::uint32_t>(groups_.size()) - node.firstGroup;
    // A mask counts only together with a rectangle, which lets Place use node.rect without a
    // check.
    node.mask = node.rect && object.GetComponent<RectMask2D>();
    // Children get an index, not a reference, because the recursion can reallocate nodes_.
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back(node);
    // Added before the children are walked, so an object's graphics are drawn beneath those of its
    // children.
    for (auto* graphic : object.GetComponents<Graphic>())
        if (graphic->Enabled()) graphics_.emplace_back(graphic, index);
    for (const auto& child : object.Children()) Walk(*child, index);
}

// These are plain fields that can be assigned directly, so a change is found by hashing their
// present values on each call. Nodes without a rectangle add nothing.
std::uint64_t UiDrawList::LayoutHash(const Canvas& canvas) const {
    LookHash hash;
    hash.Add(canvas.referenceResolution);
    for (const Node& node : nodes_) {
        if (!node.rect) continue;
        hash.Add(node.rect->anchorMin);
        hash.Add(node.rect->anchorMax);
        hash.Add(node.rect->pivot);
        hash.Add(node.rect->sizeDelta);
    }
    for (const CanvasGroup* group : groups_) {
        hash.Add(group->alpha);
        hash.Add(group->blocksRaycasts);
        hash.Add(group->ignoreParentGroups);
    }
    return hash.Value();
}

void UiDrawList::Place(const Canvas& canvas, Vector2 windowSize) {
    std::vector<PlaceState>& states = states_;
    states.resize(nodes_.size());
    PlaceState top;
    top.matrix = canvas.CanvasToWindow(windowSize);
    // One forward pass is enough: a parent's index is lower than its children's, so its state is
    // already final.
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const Node& node = nodes_[i];
        PlaceState state = node.parent < 0 ? top : states[static_cast<std::size_t>(node.parent)];
        // The canvas's own object takes its matrix from CanvasToWindow alone; its local transform
        // is not applied.
        if (node.parent >= 0) {
            // Objects follow their anchors when a parent's rectangle changed.
            if (node.rect) node.rect->Sync();
            state.matrix = state.matrix * node.object->GetTransform().LocalMatrix();
        }
        for (std::uint32_t g = node.firstGroup; g < node.firstGroup + node.groupCount; ++g) {
            const CanvasGroup* group = groups_[g];
            // Alpha multiplies down the tree: a group of 0.5 under another of 0.5 gives 0.25, or
            // 0.5 if it ignores its parents. Blocking holds only while every group on the way
            // blocks, unless one starts afresh the same way.
            state.alpha = group->ignoreParentGroups ? group->alpha : state.alpha * group->alpha;
            state.blocks = group->ignoreParentGroups ? group->blocksRaycasts : state.blocks && group->blocksRaycasts;
        }
        if (node.mask) {
            // Nested masks narrow the clip. It goes into this node's own state, so graphics on the
            // mask object are clipped as well.
            const Rect bounds = WindowBounds(state.matrix, node.rect->LocalRect());
            state.clip = state.clip ? Intersect(*state.clip, bounds) : bounds;
        }
        states[i] = state;
    }
    elements_.clear();
    elements_.reserve(graphics_.size());
    for (const auto& [graphic, index] : graphics_) {
        const PlaceState& state = states[static_cast<std::size_t>(index)];
        elements_.push_back({graphic, state.matrix, state.alpha, state.blocks, state.clip});
    }
    placedWalk_ = walkedAt_;
    placedWindow_ = windowSize;
    placedLayout_ = LayoutHash(canvas);
    // After the anchors moved objects: what was placed already counts those moves.
    placedTransforms_ = SceneChanges::TransformVersion();
}

const std::vector<UiElement>& UiDrawList::Elements(const Canvas& canvas, Vector2 windowSize) {
    // Must come first, as LayoutHash below reads the nodes and groups of the current walk.
    EnsureWalked(canvas);
    if (placedWalk_ != walkedAt_ || placedTransforms_ != SceneChanges::TransformVersion() || !(placedWindow_ == windowSize) ||
        placedLayout_ != LayoutHash(canvas))
        Place(canvas, windowSize);
    // The list is reused: the next placing overwrites what this reference shows.
    return elements_;
}

void UiDrawList::HashLook(const Canvas& canvas, LookHash& hash) {
    EnsureWalked(canvas);
    hash.Add(LayoutHash(canvas));
    for (const auto& [graphic, index] : graphics_) graphic->HashLook(hash);
}

} // namespace Engine
