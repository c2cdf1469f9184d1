/*
 * Covers a rectangle with four clipped copies of one picture. Apply builds a clipping quarter and
 * a copy for each corner, then calls Refresh, which also runs every frame to pass on the picture
 * and tint. LayOut runs only when the size has changed. It reaches each quarter as the parent of
 * its copy, and the order of the copies must match Corners.
 */
#include "Multiplication/UI/StretchedPicture.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiFactory.h"

#include <algorithm>
#include <string>

namespace Hollowpine::Multiplication::UI {
namespace {
// Left or right, top or bottom, of each quarter.
constexpr std::array<Engine::Vector2, 4> Corners{{{-1, 1}, {1, 1}, {-1, -1}, {1, -1}}};
} // namespace

StretchedPicture& StretchedPicture::Apply(Engine::Image& image, float pictureAspect, Engine::Vector2 corners) {
    auto& object = image.GetSceneObject();
    auto& stretched = object.GetOrAddComponent<StretchedPicture>();
    stretched.pictureAspect = pictureAspect > 0 ? pictureAspect : 1.0f;
    stretched.corners = corners;
    // Saved before the image is cleared, since Refresh tints the copies from it.
    stretched.color = image.color;
    image.color = Engine::Color::Clear();
    for (std::size_t i = 0; i < stretched.copies.size(); ++i) {
        auto& quarter = Engine::Ui::CreateRect(object, "Quarter" + std::to_string(i + 1), {0, 0}, {1, 1});
        quarter.AddComponent<Engine::RectMask2D>();
        // Under everything else the object holds (its label, its content).
        quarter.SetSiblingIndex(static_cast<int>(i));
        auto& copy = Engine::Ui::CreateImage(quarter, "Picture", {0, 0}, {1, 1});
        copy.raycastTarget = false;
        stretched.copies[i] = &copy;
    }
    stretched.Refresh();
    return stretched;
}

void StretchedPicture::Refresh() {
    auto* source = GetSceneObject().GetComponent<Engine::Image>();
    const auto* rect = GetSceneObject().GetComponent<Engine::RectTransform>();
    if (!source || !rect) return;
    const Engine::Vector2 size = rect->Size();
    // laidOut starts at -1 by -1, so the first call with a real size lays out.
    if (size.x != laidOut.x || size.y != laidOut.y) LayOut(size);
    const Engine::Color tint = color * source->TransitionTint();
    for (const auto& copy : copies)
        if (auto* image = copy.Get()) {
            image->sprite = source->sprite;
            image->color = tint;
        }
}

bool StretchedPicture::Holds(const Engine::SceneObject& object) const {
    for (const auto& copy : copies)
        if (const auto* image = copy.Get()) {
            const auto& picture = image->GetSceneObject();
            if (&picture == &object || picture.Parent() == &object) return true;
        }
    return false;
}

void StretchedPicture::LayOut(Engine::Vector2 size) {
    laidOut = size;
    const Engine::Vector2 quarter{size.x / 2, size.y / 2};
    // One size for all four copies, large enough for each to cover its quarter with room
    // to spare beyond its inner corner.
    const float spareX = 1.0f - std::clamp(corners.x + 0.02f, 0.0f, 0.9f);
    // The clamp keeps the spare share at 0.1 or more, so the divisions below never meet zero.
    const float spareY = 1.0f - std::clamp(corners.y + 0.02f, 0.0f, 0.9f);
    // The larger need wins, so both directions are covered. For a 400 by 100 rectangle, aspect 1
    // and corners of 0.3, the quarter is 200 by 50 and the spare share 0.68: 294 against 74 gives
    // copies of 294 by 294.
    const float width = std::max(quarter.x / spareX, quarter.y * pictureAspect / spareY);
    const Engine::Vector2 picture{width, width / pictureAspect};
    for (std::size_t i = 0; i < copies.size(); ++i) {
        auto* image = copies[i].Get();
        if (!image) continue;
        const Engine::Vector2 side = Corners[i];
        auto* holder = image->GetSceneObject().Parent()->GetComponent<Engine::RectTransform>();
        holder->SetSize(quarter);
        holder->SetAnchoredPosition({side.x * quarter.x / 2, side.y * quarter.y / 2});
        // In that example the right-hand copies sit at x = -47, which puts their right edge at
        // 100, the edge of the quarter.
        image->Rect()->SetSize(picture);
        // The copy's corner on the quarter's outer corner.
        image->Rect()->SetAnchoredPosition(
            {side.x * (quarter.x - picture.x) / 2, side.y * (quarter.y - picture.y) / 2});
    }
}

} // namespace Hollowpine::Multiplication::UI
