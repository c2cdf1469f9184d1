/*
 * Computes the layout on demand instead of storing it. Size asks ParentRect, which asks the
 * parent's LocalRect and so its Size, up to a root canvas, whose reference resolution ends the
 * chain. Positions are corrected lazily: Sync compares the anchor point with the one last seen and
 * shifts the Transform by the difference. AnchoredPosition and LocalToCanvas call it first, so
 * these const readers can move the object.
 */
#include "Engine/UI/RectTransform.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Canvas.h"

namespace Engine {

namespace {
Vector2 LerpUnclamped(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
} // namespace

// The cached pointers hold for one hierarchy version only. The initial foundAt is the largest
// 64-bit value, which makes the first call look them up.
const RectTransform::Links& RectTransform::Linked() const {
    if (links_.foundAt == SceneChanges::HierarchyVersion()) return links_;
    Links links;
    if (const auto* canvas = GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) links.ownRootCanvas = canvas;
    if (const SceneObject* parent = GetSceneObject().Parent()) {
        links.parentRect = parent->GetComponent<RectTransform>();
        if (!links.parentRect)
            if (const auto* canvas = parent->GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) links.parentRootCanvas = canvas;
    }
    // The walk does not stop at the first canvas: later finds overwrite earlier ones, so the
    // topmost canvas wins over nested ones.
    for (const SceneObject* node = &GetSceneObject(); node; node = node->Parent())
        if (auto* canvas = node->GetComponent<Canvas>()) links.rootCanvas = canvas;
    links.foundAt = SceneChanges::HierarchyVersion();
    links_ = links;
    return links_;
}

Rect RectTransform::ParentRect() const {
    const Links& links = Linked();
    if (links.parentRect) return links.parentRect->LocalRect();
    if (links.parentRootCanvas) {
        const Vector2 size = links.parentRootCanvas->referenceResolution;
        // A root canvas has its origin at the centre: 1920 x 1080 gives x -960, y -540.
        return {-size.x / 2.0f, -size.y / 2.0f, size.x, size.y};
    }
    // With no rectangle above, the anchors have no effect: the anchor point is the origin and the
    // size is sizeDelta.
    return {};
}

Vector2 RectTransform::AnchorReference() const {
    const Rect parent = ParentRect();
    // The pivot picks the point between the anchors, axis by axis. Anchors 0 and 1 with pivot 0.5
    // give 0.5, the middle of the parent.
    const Vector2 fraction = LerpUnclamped(anchorMin, anchorMax, pivot);
    return {parent.x + fraction.x * parent.width, parent.y + fraction.y * parent.height};
}

void RectTransform::Sync() const {
    const Vector2 reference = AnchorReference();
    // The first call only records the reference. Later the shift is added to the current position,
    // so movement made through the Transform is kept: if the anchor point goes from 100 to 150,
    // the object moves by 50.
    if (lastReference_ && !(*lastReference_ == reference)) {
        Transform& transform = GetTransform();
        transform.SetLocalPosition(transform.LocalPosition() + Vector3(reference - *lastReference_));
    }
    lastReference_ = reference;
}

Vector2 RectTransform::AnchoredPosition() const {
    Sync();
    return GetTransform().LocalPosition().XY() - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    const Vector2 reference = AnchorReference();
    const float z = GetTransform().LocalPosition().z;
    GetTransform().SetLocalPosition(Vector3{reference.x + position.x, reference.y + position.y, z});
    // Recorded so that the next Sync does not add the same shift again.
    lastReference_ = reference;
}

Vector2 RectTransform::Size() const {
    if (const Canvas* canvas = Linked().ownRootCanvas) return canvas->referenceResolution;
    const Rect parent = ParentRect();
    // Anchors 0 and 1 in a parent 400 wide with a sizeDelta of -20 give a width of 380; with equal
    // anchors the size is just sizeDelta.
    return {(anchorMax.x - anchorMin.x) * parent.width + sizeDelta.x, (anchorMax.y - anchorMin.y) * parent.height + sizeDelta.y};
}

void RectTransform::SetSize(Vector2 size) {
    const Rect parent = ParentRect();
    sizeDelta = {size.x - (anchorMax.x - anchorMin.x) * parent.width, size.y - (anchorMax.y - anchorMin.y) * parent.height};
}

Rect RectTransform::LocalRect() const {
    const Vector2 size = Size();
    Vector2 p = pivot;
    // Matches the centred rectangle ParentRect gives the children of a root canvas, whatever the
    // pivot says.
    if (Linked().ownRootCanvas) p = {0.5f, 0.5f};
    return {-p.x * size.x, -p.y * size.y, size.x, size.y};
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    // Must come after the anchors, because the reference point is computed from them.
    SetAnchoredPosition({0, 0});
}

void RectTransform::Anchor(Vector2 point) {
    // Read before the anchors change: the offset stays the same and the object moves to the new
    // anchor point.
    const Vector2 position = AnchoredPosition();
    anchorMin = anchorMax = pivot = point;
    SetAnchoredPosition(position);
}

Canvas* RectTransform::RootCanvas() const { return Linked().rootCanvas; }

Affine2D RectTransform::LocalToCanvas() const {
    const Canvas* canvas = RootCanvas();
    const SceneObject* stop = canvas ? &canvas->GetSceneObject() : nullptr;
    Affine2D result;
    // Stops below the canvas object, whose own transform is not part of canvas units. Each
    // rectangle is synced before its matrix is read, or a changed parent would leave it at its old
    // place.
    for (const SceneObject* node = &GetSceneObject(); node && node != stop; node = node->Parent()) {
        if (const auto* rect = node->GetComponent<RectTransform>()) rect->Sync();
        result = node->GetTransform().LocalMatrix() * result;
    }
    return result;
}

Vector2 RectTransform::CanvasToLocal(Vector2 canvasPoint) const {
    return LocalToCanvas().Inverse().Apply(Vector3(canvasPoint)).XY();
}

bool RectTransform::ContainsCanvasPoint(Vector2 canvasPoint) const {
    // Testing in local space takes rotation and scale into account; points on the edges count as
    // inside.
    const Vector2 local = CanvasToLocal(canvasPoint);
    const Rect rect = LocalRect();
    return local.x >= rect.x && local.x <= rect.x + rect.width && local.y >= rect.y && local.y <= rect.y + rect.height;
}

std::array<Vector2, 4> RectTransform::CanvasCorners() const {
    const Affine2D m = LocalToCanvas();
    const Rect r = LocalRect();
    const auto at = [&m](float x, float y) { return m.Apply(Vector3{x, y, 0}).XY(); };
    return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height), at(r.x + r.width, r.y)};
}

Vector2 RectTransform::CanvasCenter() const {
    const Rect r = LocalRect();
    return LocalToCanvas().Apply(Vector3(r.Center())).XY();
}

} // namespace Engine
