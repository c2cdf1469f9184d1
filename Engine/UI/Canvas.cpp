#include "Engine/UI/Canvas.h"

#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"

#include <algorithm>

namespace Engine {

namespace {
void Collect(const SceneObject& object, std::vector<Canvas*>& out) {
    if (!object.IsAlive() || !object.ActiveInHierarchy()) return;
    if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->Enabled()) {
        out.push_back(canvas);
        return;
    }
    for (const auto& child : object.Children()) Collect(*child, out);
}
} // namespace

Affine2D Canvas::CanvasToWindow(Vector2 windowSize) const {
    const ScreenMapping mapping = Mapping(windowSize);
    const float s = mapping.Scale();
    const Vector2 o = mapping.Offset();
    Affine2D m;
    m.a = s;
    m.d = -s;
    m.tx = o.x + referenceResolution.x / 2.0f * s;
    m.ty = o.y + referenceResolution.y / 2.0f * s;
    return m;
}

bool Canvas::IsRootCanvas() const {
    for (const SceneObject* node = GetSceneObject().Parent(); node; node = node->Parent())
        if (node->GetComponent<Canvas>()) return false;
    return true;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> canvases;
    for (const auto& root : SceneManager::ActiveScene().RootObjects()) Collect(*root, canvases);
    if (&SceneManager::PersistentScene() != &SceneManager::ActiveScene())
        for (const auto& root : SceneManager::PersistentScene().RootObjects()) Collect(*root, canvases);
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

} // namespace Engine
