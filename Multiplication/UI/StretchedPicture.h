#pragma once
// Fills its rectangle with the picture of the image on the same object without
// distorting it, whatever the rectangle's shape: four copies of the picture at one size,
// each cut to a quarter of the rectangle, show the picture's four corners and meet in
// its plain middle (the kit's panels, buttons and keys are flat there). The image itself
// stays clear but still takes the taps; the copies follow its picture, its tint and the
// tint its control gives it (pressed, disabled).
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"

#include <array>

namespace Engine {
class Image;
}

namespace Hollowpine::Multiplication::UI {

class StretchedPicture : public Engine::Component {
  public:
    // Editor fields: the picture's own width over its height; how much of its width and
    // height its rounded corners take (so the copies reach far enough past the middle to
    // hide their inner corners); and the colour it is drawn in (the image's colour before
    // it was made clear).
    float pictureAspect = 1.0f;
    Engine::Vector2 corners{0.3f, 0.3f};
    Engine::Color color = Engine::Color::White();

    // Puts the image's picture into the copies; the image keeps its picture, its taps and
    // its place, and turns clear.
    static StretchedPicture& Apply(Engine::Image& image, float pictureAspect, Engine::Vector2 corners = {0.3f, 0.3f});

    // Lays the copies out again for the rectangle's size and picture now (done every frame).
    void Refresh();
    // Whether the object is one of the copies or one of the quarters that clip them.
    [[nodiscard]] bool Holds(const Engine::SceneObject& object) const;

  protected:
    void LateUpdate() override { Refresh(); }

  private:
    void LayOut(Engine::Vector2 size);
    std::array<Engine::Ref<Engine::Image>, 4> copies;
    Engine::Vector2 laidOut{-1, -1};
};

} // namespace Hollowpine::Multiplication::UI
