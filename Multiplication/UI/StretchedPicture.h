#pragma once
// Fills its rectangle with the picture of the image on the same object without
// distorting it, whatever the rectangle's shape: the image draws its picture sliced (its
// rounded corners at their own shape, its plain edges and middle stretched; the kit's
// panels, buttons and keys are flat there), in one piece, so nothing overlaps or parts
// while it fades. The colour it is drawn in is kept here so that a fade can set it.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"

namespace Engine {
class Image;
}

namespace Hollowpine::Multiplication::UI {

class StretchedPicture : public Engine::Component {
  public:
    // Editor fields: the picture's own width over its height; how much of its width and
    // height its rounded corners take; and the colour it is drawn in.
    float pictureAspect = 1.0f;
    Engine::Vector2 corners{0.3f, 0.3f};
    Engine::Color color = Engine::Color::White();

    // Turns the image to its sliced drawing; it keeps its picture, its taps and its place.
    static StretchedPicture& Apply(Engine::Image& image, float pictureAspect, Engine::Vector2 corners = {0.3f, 0.3f});

    // Hands the fields to the image now (done every frame).
    void Refresh();
    // Whether the object is a part drawn for the picture (it draws in one piece: none is).
    [[nodiscard]] bool Holds(const Engine::SceneObject& object) const;

  protected:
    void LateUpdate() override { Refresh(); }
};

} // namespace Hollowpine::Multiplication::UI
