#include "Multiplication/App/UI/Dialogs/Buttons/ButtonColorFollowers.h"

#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"

namespace Hollowpine::Multiplication::App::UI::Dialogs {

namespace {

Engine::Color ColourFor(const Engine::Button& button) {
    return button.IsInteractable() ? button.colors.normalColor : button.colors.disabledColor;
}

// Written only on a change: an equal colour would still mark the screen as changed.
void Follow(Engine::Graphic& graphic, Engine::Color colour) {
    if (!(graphic.color == colour)) graphic.color = colour;
}

} // namespace

void ButtonImage::Update() {
    auto* source = button.Get();
    auto* target = image.Get();
    if (source && target) Follow(*target, ColourFor(*source));
}

} // namespace Hollowpine::Multiplication::App::UI::Dialogs
