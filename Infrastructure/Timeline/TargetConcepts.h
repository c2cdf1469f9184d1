#pragma once
// What the widgets animated by timeline tracks must offer. The tracks are
// templates over their target, so that any component plugs in: the engine's own
// widgets (CanvasGroup, Image, Text, SpriteRenderer, through the overloads below)
// or any component with the member functions the generic overloads call (test
// doubles). Targets are components, so that a track bound to a scene object finds
// them on it.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Image.h"

#include <concepts>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace Hollowpine::Timeline::Access {

// Generic forms: the target's own member functions.
template <class T> auto GetAlpha(const T& target) -> decltype(static_cast<float>(target.Alpha())) {
    return target.Alpha();
}
template <class T> auto SetAlpha(T& target, float value) -> decltype(target.SetAlpha(value)) {
    return target.SetAlpha(value);
}
template <class T> auto GetFillAmount(const T& target) -> decltype(static_cast<float>(target.FillAmount())) {
    return target.FillAmount();
}
template <class T> auto SetFillAmount(T& target, float value) -> decltype(target.SetFillAmount(value)) {
    return target.SetFillAmount(value);
}
template <class T> auto GetColor(const T& target) -> decltype(Engine::Color(target.GetColor())) {
    return target.GetColor();
}
template <class T> auto SetColor(T& target, Engine::Color value) -> decltype(target.SetColor(value)) {
    return target.SetColor(value);
}
template <class T> auto GetSprite(const T& target) -> std::remove_cvref_t<decltype(target.GetSprite())> {
    return target.GetSprite();
}
template <class T, class S> auto SetSprite(T& target, const S& value) -> decltype(target.SetSprite(value)) {
    return target.SetSprite(value);
}

// The engine's widgets.
inline float GetAlpha(const Engine::CanvasGroup& group) { return group.alpha; }
inline void SetAlpha(Engine::CanvasGroup& group, float value) { group.alpha = value; }
inline float GetFillAmount(const Engine::Image& image) { return image.fillAmount; }
inline void SetFillAmount(Engine::Image& image, float value) { image.SetFillAmount(value); }
inline Engine::Color GetColor(const Engine::Graphic& graphic) { return graphic.color; }
inline void SetColor(Engine::Graphic& graphic, Engine::Color value) { graphic.color = value; }
inline Engine::Color GetColor(const Engine::SpriteRenderer& renderer) { return renderer.color; }
inline void SetColor(Engine::SpriteRenderer& renderer, Engine::Color value) { renderer.color = value; }
// An image's picture; none means the rectangle is filled with its colour.
inline std::optional<Engine::UiSprite> GetSprite(const Engine::Image& image) { return image.sprite; }
inline void SetSprite(Engine::Image& image, const std::optional<Engine::UiSprite>& value) { image.sprite = value; }

} // namespace Hollowpine::Timeline::Access

namespace Hollowpine::Timeline {

// A canvas group: an alpha to read and write.
template <class T>
concept AlphaTarget = std::derived_from<T, Engine::Component> &&
    requires(T& target, const T& constTarget, float value) {
    { Access::GetAlpha(constTarget) } -> std::convertible_to<float>;
    Access::SetAlpha(target, value);
};

// An image's fill amount.
template <class T>
concept FillAmountTarget = std::derived_from<T, Engine::Component> &&
    requires(T& target, const T& constTarget, float value) {
    { Access::GetFillAmount(constTarget) } -> std::convertible_to<float>;
    Access::SetFillAmount(target, value);
};

// Anything tinted.
template <class T>
concept ColorTarget = std::derived_from<T, Engine::Component> &&
    requires(T& target, const T& constTarget, Engine::Color value) {
    { Access::GetColor(constTarget) } -> std::convertible_to<Engine::Color>;
    Access::SetColor(target, value);
};

// An image's picture, a copyable, comparable handle (such as a shared pointer or an
// optional picture).
template <class T>
concept SpriteTarget = std::derived_from<T, Engine::Component> && requires(T& target, const T& constTarget) {
    Access::GetSprite(constTarget);
    Access::SetSprite(target, Access::GetSprite(constTarget));
};
template <class T> using SpriteOf = std::remove_cvref_t<decltype(Access::GetSprite(std::declval<const T&>()))>;

// A text field: GetText() / SetText(std::string) and a colour.
template <class T>
concept TextTarget = ColorTarget<T> && requires(T& target, const T& constTarget, std::string value) {
    { constTarget.GetText() } -> std::convertible_to<std::string>;
    target.SetText(value);
};

} // namespace Hollowpine::Timeline
