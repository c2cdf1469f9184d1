/*
 * Copies an image's colour and the caller's shape settings into a component beside it, then writes
 * them back to the image at once and again in each LateUpdate.
 */
#include "Multiplication/UI/StretchedPicture.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Image.h"

#include <algorithm>

namespace Hollowpine::Multiplication::UI {

StretchedPicture& StretchedPicture::Apply(Engine::Image& image, float pictureAspect, Engine::Vector2 corners) {
    auto& stretched = image.GetSceneObject().GetOrAddComponent<StretchedPicture>();
    // Zero, negative or NaN falls back to a square picture.
    stretched.pictureAspect = pictureAspect > 0 ? pictureAspect : 1.0f;
    stretched.corners = corners;
    // Read before Refresh writes it back; otherwise a newly added component would turn the image
    // white.
    stretched.color = image.color;
    stretched.Refresh();
    return stretched;
}

void StretchedPicture::Refresh() {
    auto* image = GetSceneObject().GetComponent<Engine::Image>();
    if (!image) return;
    image->type = Engine::ImageType::Sliced;
    image->slicedPictureAspect = pictureAspect;
    // A little past the rounding, so that the stretched edges are flat.
    image->sliceCorners = {std::clamp(corners.x + 0.02f, 0.0f, 0.5f), std::clamp(corners.y + 0.02f, 0.0f, 0.5f)};
    // Overwrites any colour set directly on the image since the last call.
    image->color = color;
}

bool StretchedPicture::Holds(const Engine::SceneObject&) const { return false; }

} // namespace Hollowpine::Multiplication::UI
