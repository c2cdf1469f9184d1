/*
 * Finds the canvases to draw, orders them, and maps canvas units to window pixels. Both the root
 * test and the list of found canvases are cached against SceneChanges::HierarchyVersion, so the
 * tree is walked again when that number moves; the list also depends on which scenes are active
 * and persistent.
 */
#include "Engine/UI/Canvas.h"

#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/UiDrawList.h"

#include <algorithm>

namespace Engine {

namespace {
void Collect(const SceneObject& object, std::vector<Canvas*>& out) {
    if (!object.IsAlive() || !object.ActiveInHierarchy()) return;
    // The search stops at an enabled canvas, as those below it are plain rectangles; a disabled
    // one is passed through to its children.
    if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->Enabled()) {
        out.push_back(canvas);
        return;
    }
    for (const auto& child : object.Children()) Collect(*child, out);
}
// The canvases found at the last search, in hierarchy order, and what they were found for.
struct FoundCanvases {
    std::uint64_t hierarchy = std::numeric_limits<std::uint64_t>::max();
    const Scene* active = nullptr;
    const Scene* persistent = nullptr;
    std::vector<Canvas*> inHierarchyOrder;
};

FoundCanvases& Found() {
    static FoundCanvases found;
    return found;
}

} // namespace

// Constructor and destructor are defined here because the header only declares UiDrawList, and
// unique_ptr needs the full type to delete it.
Canvas::Canvas() : drawList_(std::make_unique<UiDrawList>()) {}
Canvas::~Canvas() = default;

Affine2D Canvas::CanvasToWindow(Vector2 windowSize) const {
    const ScreenMapping mapping = Mapping(windowSize);
    const float s = mapping.Scale();
    const Vector2 o = mapping.Offset();
    Affine2D m;
    // Canvas y points up and window y down: at scale 0.5 with no offset, a 1080 high reference
    // puts y = 100 at 270 - 50 = 220.
    m.a = s;
    m.d = -s;
    m.tx = o.x + referenceResolution.x / 2.0f * s;
    m.ty = o.y + referenceResolution.y / 2.0f * s;
    return m;
}

bool Canvas::IsRootCanvas() const {
    if (rootFoundAt_ != SceneChanges::HierarchyVersion()) {
        root_ = true;
        for (const SceneObject* node = GetSceneObject().Parent(); node && root_; node = node->Parent())
            if (node->GetComponent<Canvas>()) root_ = false;
        rootFoundAt_ = SceneChanges::HierarchyVersion();
    }
    return root_;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    FoundCanvases& found = Found();
    const Scene* active = &SceneManager::ActiveScene();
    const Scene* persistent = &SceneManager::PersistentScene();
    if (found.hierarchy != SceneChanges::HierarchyVersion() || found.active != active || found.persistent != persistent) {
        found.inHierarchyOrder.clear();
        for (const auto& root : active->RootObjects()) Collect(*root, found.inHierarchyOrder);
        if (persistent != active)
            for (const auto& root : persistent->RootObjects()) Collect(*root, found.inHierarchyOrder);
        found.hierarchy = SceneChanges::HierarchyVersion();
        found.active = active;
        found.persistent = persistent;
    }
    // Sorting orders are plain fields: sorted on every call (there are few canvases).
    std::vector<Canvas*> canvases = found.inHierarchyOrder;
    // Stable, so equal orders keep hierarchy order: A, B, C with 1, 0, 1 give B, A, C.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

} // namespace Engine
