#pragma once
// Dresses a button in a picture of the interface kit: the normal face, and the pressed
// face (sunk onto its lip) while a finger holds it, with the label sinking along. The
// picture's tint is kept, so a face that other code colours (a wrong answer greyed out,
// a right one turned green) keeps its colour when pressed.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"

#include <optional>
#include <string>

namespace Engine {
class Button;
class Image;
class RectTransform;
} // namespace Engine

namespace Hollowpine::Multiplication::UI {

class PictureButton : public Engine::Component {
  public:
    // The kit's faces sink 9 px of their 150 px onto the lip; the label sits on the face,
    // the top 138 px, so it rests 6 px above the centre.
    static constexpr float KitSinkFraction = 9.0f / 150.0f;
    static constexpr float KitLiftFraction = 6.0f / 150.0f;

    // Editor fields. `button` and `image` default to the ones on the same object, `label`
    // to the rectangle of the first text below it.
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::RectTransform> label;
    std::string normalPicture;
    std::string pressedPicture;
    float sinkFraction = KitSinkFraction;
    float liftFraction = KitLiftFraction;

    // Gives the button the two pictures, the face colour as their tint, and tints that
    // leave the pictures to show the press (a soft grey while it cannot be tapped).
    static PictureButton& Dress(Engine::Button& button, std::string normal, std::string pressed,
                                Engine::Color face = Engine::Color::White());

    // Whether the pressed face is shown now.
    [[nodiscard]] bool ShowsPressed() const { return shownPressed; }

  protected:
    void Awake() override;
    void LateUpdate() override;

  private:
    void Apply(bool pressed);

    bool shownPressed = false;
    std::optional<Engine::Vector2> labelRest;
};

} // namespace Hollowpine::Multiplication::UI
