/*
 * Keeps a process-wide list of enabled cameras in the order they were enabled, and converts
 * between world units and output pixels. Both conversions use PixelsPerUnit and the object's
 * position, so for one screen size each undoes the other in x and y.
 */
#include "Engine/Render/Camera.h"

#include <algorithm>

#include "Engine/Core/Transform.h"

namespace Engine {

namespace {
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
} // namespace

// Repeats the removal done by OnDisable, so no pointer to a destroyed camera stays listed; erasing
// an absent one does nothing.
Camera::~Camera() { std::erase(EnabledCameras(), this); }

void Camera::OnEnable() {
    auto& cameras = EnabledCameras();
    if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) cameras.push_back(this);
}

void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

Camera* Camera::Main() {
    const auto& cameras = EnabledCameras();
    return cameras.empty() ? nullptr : cameras.front();
}

// A height of 1080 with size 5 gives 1080 / (2 * 5) = 108.
float Camera::PixelsPerUnit(Size screen) const { return static_cast<float>(screen.height) / (2.0f * orthographicSize_); }

Vector2 Camera::WorldToScreenPoint(Vector3 world, Size screen) const {
    const Vector3 eye = GetTransform().Position();
    const float ppu = PixelsPerUnit(screen);
    return {static_cast<float>(screen.width) / 2.0f + (world.x - eye.x) * ppu,
            static_cast<float>(screen.height) / 2.0f - (world.y - eye.y) * ppu};
}

Vector3 Camera::ScreenToWorldPoint(Vector2 point, Size screen) const {
    const Vector3 eye = GetTransform().Position();
    const float ppu = PixelsPerUnit(screen);
    return {eye.x + (point.x - static_cast<float>(screen.width) / 2.0f) / ppu,
            eye.y - (point.y - static_cast<float>(screen.height) / 2.0f) / ppu, eye.z};
}

} // namespace Engine
