#pragma once
// How a fixed reference area (the canvas, 1920 x 1080 by default) sits in a window:
// scaled uniformly to fit, centred, with bars on the two spare sides (letter-boxing).
// Window points are pixels from the top left, y down; canvas units have their origin
// at the centre of the reference area, y up (the canvas object's own local space), so
// the 1920 x 1080 canvas spans x in [-960, 960] and y in [-540, 540].
#include "Engine/Core/Math.h"

namespace Engine {

struct ScreenMapping {
    Vector2 reference{1920.0f, 1080.0f};
    Vector2 window{1920.0f, 1080.0f};

    // Window pixels per canvas unit: min(w / refW, h / refH).
    [[nodiscard]] float Scale() const;
    // Where the reference area's top left corner lands in the window.
    [[nodiscard]] Vector2 Offset() const;
    [[nodiscard]] Vector2 WindowToCanvas(Vector2 windowPoint) const;
    [[nodiscard]] Vector2 CanvasToWindow(Vector2 canvasPoint) const;
    // The part of the window the reference area covers, in window pixels.
    [[nodiscard]] Rect ViewportInWindow() const;
};

} // namespace Engine
