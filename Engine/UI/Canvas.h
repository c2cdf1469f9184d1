#pragma once
// The root of a user interface. Its rectangle is the reference resolution (1920 x 1080
// unless set), centred on the object's origin; it is scaled uniformly to the window
// and centred (letter-boxed). Canvases draw after the world, in hierarchy order
// (sortingOrder first, when set). A Canvas below another canvas is a plain rectangle.
#include "Engine/Core/Component.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/ScreenMapping.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace Engine {

class UiDrawList;

class Canvas : public Component {
public:
    Canvas();
    ~Canvas() override;

    Vector2 referenceResolution{1920.0f, 1080.0f};
    int sortingOrder = 0;

    [[nodiscard]] ScreenMapping Mapping(Vector2 windowSize) const { return {referenceResolution, windowSize}; }
    // Canvas units to window pixels (y flips).
    [[nodiscard]] Affine2D CanvasToWindow(Vector2 windowSize) const;
    // No canvas above this one.
    [[nodiscard]] bool IsRootCanvas() const;

    // Active top-level canvases of the active and the persistent scene, in drawing order.
    // Found again only after the tree changed.
    [[nodiscard]] static std::vector<Canvas*> RootCanvasesInDrawOrder();

    // What is drawn on this canvas, kept between frames (UiTree brings it up to date).
    [[nodiscard]] UiDrawList& DrawList() const { return *drawList_; }

private:
    std::unique_ptr<UiDrawList> drawList_;
    mutable bool root_ = true;
    mutable std::uint64_t rootFoundAt_ = std::numeric_limits<std::uint64_t>::max();
};

} // namespace Engine
