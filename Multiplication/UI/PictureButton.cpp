/*
 * Shows one of two pictures on a button and shifts its label by a fraction of the button's height.
 * Dress stores the picture names and colours, and Awake fills in whichever references are still
 * empty. Each LateUpdate then reads the button's state and hands it to Apply, which does the
 * drawing changes.
 */
#include "Multiplication/UI/PictureButton.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

namespace Hollowpine::Multiplication::UI {

PictureButton& PictureButton::Dress(Engine::Button& button, std::string normal, std::string pressed,
                                    Engine::Color face) {
    auto& object = button.GetSceneObject();
    if (auto* picture = object.GetComponent<Engine::Image>()) {
        picture->color = Engine::Color::White();
        picture->sprite = Engine::UiSprite{normal, nullptr, face};
    }
    // The pictures show the press; a button that cannot be tapped only dims a little, so
    // its label stays as readable as ever.
    button.colors.normalColor = Engine::Color::White();
    button.colors.pressedColor = Engine::Color::White();
    button.colors.disabledColor = Engine::Color(0.9f, 0.9f, 0.9f, 1.0f);
    auto& dressed = object.GetOrAddComponent<PictureButton>();
    // The sprite above takes a copy of this name, so it can be moved from only here.
    dressed.normalPicture = std::move(normal);
    dressed.pressedPicture = std::move(pressed);
    return dressed;
}

void PictureButton::Awake() {
    if (!button) button = GetSceneObject().GetComponent<Engine::Button>();
    if (!image) image = GetSceneObject().GetComponent<Engine::Image>();
    if (!label)
        if (auto* text = GetSceneObject().GetComponentInChildren<Engine::Text>(true); text && text->Rect())
            label = text->Rect();
}

void PictureButton::LateUpdate() {
    auto* control = button.Get();
    Apply(control && control->IsPressed() && control->IsInteractable());
}

void PictureButton::Apply(bool pressed) {
    auto* face = image.Get();
    // A picture that is neither of the two was put there by other code and is left alone.
    if (face && face->sprite && (face->sprite->picture == normalPicture || face->sprite->picture == pressedPicture))
        face->sprite->picture = pressed ? pressedPicture : normalPicture;
    if (auto* rect = label.Get()) {
        const auto* own = GetSceneObject().GetComponent<Engine::RectTransform>();
        const float height = own ? own->Size().y : 0.0f;
        // Taken once, so repeated calls shift from the same place and never add up. At a height of
        // 150 with the kit's fractions the label rests 6 up; pressed, it drops 9, to 3 below its
        // first position.
        if (!labelRest) labelRest = rect->AnchoredPosition() + Engine::Vector2{0, liftFraction * height};
        rect->SetAnchoredPosition(*labelRest - Engine::Vector2{0, pressed ? sinkFraction * height : 0.0f});
    }
    shownPressed = pressed;
}

} // namespace Hollowpine::Multiplication::UI
