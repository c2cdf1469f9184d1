#pragma once
// The pieces of the interface kit (Content/Art/interface) as controls: buttons with
// their normal and pressed faces and an ink label, the paper panels, and labels in the
// palette's colours. Every scene builder makes its buttons and panels here, so the
// whole game has one look.
#include "Engine/Core/Math.h"
#include "Engine/Render/FontLibrary.h"

#include <string>

namespace Engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace Engine

namespace Hollowpine::Multiplication::UI {

enum class KitButton {
    Main,  // yellow: the main action
    Go,    // green: go on, continue
    Plain, // white: choices
    Key,   // a square key: keypad keys, answer options, level tiles
    Back,  // round, the double chevron; no label; for right-to-left readers on the other side
    Arrow, // the same chevron for moving between places or pages; stays where it is put
};

// The picture of a kind of button ("interface/button_go.svg"), pressed or not.
[[nodiscard]] std::string KitPicture(KitButton kind, bool pressed);
// The width over the height of a kind's picture, and of the panels.
[[nodiscard]] float KitAspect(KitButton kind);
inline constexpr float PanelAspect = 1200.0f / 800.0f;
// How much of a kind's picture its rounded corners take, across and down.
[[nodiscard]] Engine::Vector2 KitCorners(KitButton kind);
// Lets the image's picture fill a rectangle of another shape without being distorted.
void FitPicture(Engine::Image& image, Engine::Vector2 size, float aspect, Engine::Vector2 corners);

// A kit button centred at `position` with the label in bold ink; `face` tints the
// picture (white keeps the kit's own colour).
Engine::Button& CreateKitButton(Engine::SceneObject& parent, std::string name, std::string label,
                                Engine::Vector2 position, Engine::Vector2 size, KitButton kind, float fontSize,
                                Engine::Color face = Engine::Color::White());
// A paper panel on its soft shadow; `night` for the dark one of the night places.
// In Arabic and Hebrew the object takes the mirrored place in its parent and, unless
// only its place is to change, is drawn mirrored (a back button, a progress bar filling
// from the right).
enum class Mirror { PlaceAndPicture, PlaceOnly, PictureOnly };
void MirrorForRightToLeft(Engine::SceneObject& object, Mirror what = Mirror::PlaceAndPicture);
// The same for a piece that goes the way numbers are written rather than the way the
// language reads: mirrored only while Eastern Arabic digits are shown (in Arabic), when
// a task runs right to left; with Western digits (Hebrew too) it stays as built.
void MirrorWithEasternDigits(Engine::SceneObject& object, Mirror what = Mirror::PlaceAndPicture);

Engine::Image& CreatePanel(Engine::SceneObject& parent, std::string name, Engine::Vector2 position,
                           Engine::Vector2 size, bool night = false);
// A text that takes no taps, in one line that shrinks to fit rather than breaking.
Engine::Text& CreateLabel(Engine::SceneObject& parent, std::string name, std::string text, Engine::Vector2 position,
                          Engine::Vector2 size, float fontSize, Engine::Color colour,
                          Engine::FontWeight weight = Engine::FontWeight::Regular);

} // namespace Hollowpine::Multiplication::UI
