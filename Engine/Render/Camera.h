#pragma once
// The world camera: orthographic, looking down the z axis from its object's position.
// Size is half the visible height in world units; the width follows the screen's aspect.
// Screen points are output pixels with the origin at the top left and y pointing down,
// the renderer's convention; world y points up.
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Render/IRenderer.h"

namespace Engine {

class Camera : public Component {
public:
    ~Camera() override;

    [[nodiscard]] float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size > 0.0f ? size : orthographicSize_; }
    [[nodiscard]] Color BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color) { backgroundColor_ = color; }

    // Output pixels per world unit for a screen of this size.
    [[nodiscard]] float PixelsPerUnit(Size screen) const;
    [[nodiscard]] Vector2 WorldToScreenPoint(Vector3 world, Size screen) const;
    // z of the result is the camera's z.
    [[nodiscard]] Vector3 ScreenToWorldPoint(Vector2 screen, Size screenSize) const;

    // The first enabled camera, or null.
    [[nodiscard]] static Camera* Main();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float orthographicSize_ = 5.0f;
    Color backgroundColor_ = Color::Black();
};

} // namespace Engine
