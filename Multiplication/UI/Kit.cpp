/*
 * Assembles the kit's controls from the engine's plain ones: each is created first, then given its
 * picture or colours and its text limits, and pictures are fitted to the size asked for. The kind
 * of a button decides its picture, that picture's natural shape and its corner share, and for two
 * kinds an extra behaviour. The mirroring calls configure a component on the object and leave the
 * flipping to it.
 */
#include "Multiplication/UI/Kit.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/MainButtonKey.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiFactory.h"
#include "Multiplication/Localization/RevertXScaleInRTLLocale.h"
#include "Multiplication/UI/Palette.h"
#include "Multiplication/UI/PictureButton.h"
#include "Multiplication/UI/Pictures.h"
#include "Multiplication/UI/StretchedPicture.h"

#include <algorithm>
#include <cmath>

namespace Hollowpine::Multiplication::UI {

namespace {

// Round here stands for a one-to-one picture, so the square key counts too; both the aspect and
// the corner share depend on it.
bool IsRound(KitButton kind) { return kind == KitButton::Key || kind == KitButton::Back || kind == KitButton::Arrow; }

} // namespace

float KitAspect(KitButton kind) { return IsRound(kind) ? 1.0f : 460.0f / 150.0f; }

// How much of a picture's width and height its rounded corners take (the kit's radii:
// 44 px on the buttons and keys, 56 px on the panels).
Engine::Vector2 KitCorners(KitButton kind) {
    // On a 460 by 150 picture a 44 px radius is about 0.096 of the width and 0.293 of the height,
    // rounded up to 0.1 and 0.3.
    return IsRound(kind) ? Engine::Vector2{0.3f, 0.3f} : Engine::Vector2{0.1f, 0.3f};
}
// 56 / 1200 is about 0.047 and 56 / 800 is 0.07.
constexpr Engine::Vector2 PanelCorners{0.05f, 0.07f};

// The shapes agree when the ratios differ by at most 3 percent of the picture's own. For a 460 by
// 150 picture (3.067) the margin is 0.092, so a 300 by 100 button (3.0) is drawn as it is and a
// 400 by 150 one (2.667) goes in quarters. A rectangle without height is left alone, as it has no
// ratio.
void FitPicture(Engine::Image& image, Engine::Vector2 size, float aspect, Engine::Vector2 corners) {
    if (size.y <= 0) return;
    // Drawn as it is where the shapes agree; otherwise in four quarters, unstretched.
    if (std::abs(size.x / size.y - aspect) > 0.03f * aspect) StretchedPicture::Apply(image, aspect, corners);
}

std::string KitPicture(KitButton kind, bool pressed) {
    const char* name = "button_plain";
    switch (kind) {
    case KitButton::Main:
        name = "button_main";
        break;
    case KitButton::Go:
        name = "button_go";
        break;
    case KitButton::Plain:
        name = "button_plain";
        break;
    case KitButton::Key:
        name = "key";
        break;
    // Both chevron kinds share one picture; CreateKitButton adds the mirroring for Back alone.
    case KitButton::Back:
    case KitButton::Arrow:
        name = "back";
        break;
    }
    return Pictures::Ours(std::string("interface/") + name + (pressed ? "_pressed" : "") + ".svg");
}

Engine::Button& CreateKitButton(Engine::SceneObject& parent, std::string name, std::string label,
                                Engine::Vector2 position, Engine::Vector2 size, KitButton kind, float fontSize,
                                Engine::Color face) {
    auto& button = Engine::Ui::CreateButton(parent, std::move(name), std::move(label), position, size,
                                            Engine::Color::White(), fontSize);
    if (auto* text = button.GetSceneObject().GetComponentInChildren<Engine::Text>(true)) {
        text->color = Palette::Game()["ink"];
        text->weight = Engine::FontWeight::Bold;
        text->wrap = false;
        text->autoSize = true;
        text->maxFontSize = fontSize;
        // The floor never rises above the asked size: a label smaller than the caption size gets
        // that size as both limits and does not shrink.
        text->minFontSize = std::min(fontSize, Palette::Game().TypeSize("caption"));
    }
    PictureButton::Dress(button, KitPicture(kind, false), KitPicture(kind, true), face);
    if (auto* image = button.GetSceneObject().GetComponent<Engine::Image>())
        FitPicture(*image, size, KitAspect(kind), KitCorners(kind));
    // Right-to-left readers go back to the right: the button moves to the mirrored place
    // and its arrow points the other way.
    if (kind == KitButton::Back) MirrorForRightToLeft(button.GetSceneObject());
    // The green button is the one that goes on: Enter and Space press it on a keyboard.
    if (kind == KitButton::Go) button.GetSceneObject().AddComponent<Engine::MainButtonKey>().button = &button;
    return button;
}

namespace {

// An object that already has the component keeps that one, so a second call replaces the earlier
// condition and choice instead of adding another mirroring.
void MirrorWhen(Engine::SceneObject& object, Mirror what, Localization::RevertXScaleOption when) {
    auto& mirror = object.GetOrAddComponent<Localization::RevertXScaleInRTLLocale>();
    mirror.whenToRevert = when;
    // Each flag is switched off by the one choice that excludes it, so PlaceAndPicture leaves both
    // on.
    mirror.mirrorPlacement = what != Mirror::PictureOnly;
    mirror.mirrorScale = what != Mirror::PlaceOnly;
}

} // namespace

void MirrorForRightToLeft(Engine::SceneObject& object, Mirror what) {
    MirrorWhen(object, what, Localization::RevertXScaleOption::RTLLocales);
}

void MirrorWithEasternDigits(Engine::SceneObject& object, Mirror what) {
    MirrorWhen(object, what, Localization::RevertXScaleOption::OnlyForEastArabicNumbers);
}

Engine::Image& CreatePanel(Engine::SceneObject& parent, std::string name, Engine::Vector2 position,
                           Engine::Vector2 size, bool night) {
    auto& panel = Engine::Ui::CreateImage(parent, std::move(name), position, size);
    panel.SetSprite(Pictures::Ours(night ? "interface/panel_night.svg" : "interface/panel.svg"));
    panel.raycastTarget = false;
    // The panel picture's ratio is 1.5, so a 900 by 600 panel is drawn directly and a 900 by 900
    // one in quarters.
    FitPicture(panel, size, PanelAspect, PanelCorners);
    return panel;
}

Engine::Text& CreateLabel(Engine::SceneObject& parent, std::string name, std::string text, Engine::Vector2 position,
                          Engine::Vector2 size, float fontSize, Engine::Color colour, Engine::FontWeight weight) {
    auto& label = Engine::Ui::CreateText(parent, std::move(name), std::move(text), position, size, fontSize);
    label.color = colour;
    label.weight = weight;
    label.raycastTarget = false;
    label.wrap = false;
    label.autoSize = true;
    label.maxFontSize = fontSize;
    // A label of size 44 may shrink to 28, while one of size 20 stays at 20.
    label.minFontSize = std::min(fontSize, 28.0f);
    return label;
}

} // namespace Hollowpine::Multiplication::UI
