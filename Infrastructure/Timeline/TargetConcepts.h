#pragma once
// What the interface widgets animated by timeline tracks must offer. The tracks
// are templates over their target so that any widget with these members plugs in
// (the engine's UI classes, or test doubles). Targets are components, so that a
// track bound to a scene object finds them on it.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

#include <concepts>
#include <string>
#include <type_traits>
#include <utility>

namespace Hollowpine::Timeline {

// A canvas group: Alpha() / SetAlpha(float).
template <class T>
concept AlphaTarget = std::derived_from<T, Engine::Component> && requires(T& target, const T& constTarget, float value) {
    { constTarget.Alpha() } -> std::convertible_to<float>;
    target.SetAlpha(value);
};

// An image's fill amount: FillAmount() / SetFillAmount(float).
template <class T>
concept FillAmountTarget = std::derived_from<T, Engine::Component> && requires(T& target, const T& constTarget, float value) {
    { constTarget.FillAmount() } -> std::convertible_to<float>;
    target.SetFillAmount(value);
};

// Anything tinted: GetColor() / SetColor(Engine::Color).
template <class T>
concept ColorTarget = std::derived_from<T, Engine::Component> && requires(T& target, const T& constTarget, Engine::Color value) {
    { constTarget.GetColor() } -> std::convertible_to<Engine::Color>;
    target.SetColor(value);
};

// An image's picture: GetSprite() / SetSprite(sprite), the sprite being a copyable,
// comparable handle (such as a shared pointer).
template <class T>
concept SpriteTarget = std::derived_from<T, Engine::Component> && requires(T& target, const T& constTarget) {
    constTarget.GetSprite();
    target.SetSprite(constTarget.GetSprite());
};
template <class T>
using SpriteOf = std::remove_cvref_t<decltype(std::declval<const T&>().GetSprite())>;

// A text field: GetText() / SetText(std::string) and the colour members.
template <class T>
concept TextTarget = ColorTarget<T> && requires(T& target, const T& constTarget, std::string value) {
    { constTarget.GetText() } -> std::convertible_to<std::string>;
    target.SetText(value);
};

} // namespace Hollowpine::Timeline
