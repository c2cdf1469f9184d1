/*
 * Flips the placement of the objects below this one when the locale changes between left-to-right
 * and right-to-left. The same flip serves both directions, because doing it twice restores the
 * start, so the mirrored flag must always tell which state the layout is in.
 */
#include "Multiplication/Localization/MirrorLayoutInRTLLocale.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/RectTransform.h"
#include "Multiplication/Localization/RevertXScaleInRTLLocale.h"
#include "Multiplication/UI/StretchedPicture.h"

namespace Hollowpine::Multiplication::Localization {

void MirrorLayoutInRTLLocale::MirrorPlacement(Engine::RectTransform& rect) {
    const Engine::Vector2 position = rect.AnchoredPosition();
    // Kept because anchorMin.x is overwritten before anchorMax.x is worked out from it. Anchors 0
    // to 0.25 with pivot 0 and x 10 become 0.75 to 1 with pivot 1 and x -10.
    const Engine::Vector2 anchorMin = rect.anchorMin;
    rect.anchorMin.x = 1.0f - rect.anchorMax.x;
    rect.anchorMax.x = 1.0f - anchorMin.x;
    rect.pivot.x = 1.0f - rect.pivot.x;
    rect.SetAnchoredPosition({-position.x, position.y});
}

namespace {

// The quarters of a stretched picture (and the copies in them) keep their places: each
// shows its own corner of the picture.
bool IsPartOfStretchedPicture(const Engine::SceneObject& object) {
    const Engine::SceneObject* above = object.Parent();
    // Two levels up are enough: the picture is the parent of a quarter and the grandparent of a
    // copy.
    for (int level = 0; level < 2 && above; ++level, above = above->Parent())
        if (const auto* picture = above->GetComponent<UI::StretchedPicture>(); picture && picture->Holds(object)) return true;
    return false;
}

} // namespace

void MirrorLayoutInRTLLocale::OnLocalize(const Engine::Locale& locale) {
    const bool rightToLeft = locale.Code() == "ar" || locale.Code() == "he";
    // Going from Arabic to Hebrew changes nothing; a second flip would undo the first.
    if (rightToLeft == mirrored) return;
    mirrored = rightToLeft;
    auto* own = GetSceneObject().GetComponent<Engine::RectTransform>();
    for (auto* rect : GetSceneObject().GetComponentsInChildren<Engine::RectTransform>(true)) {
        if (rect == own || IsPartOfStretchedPicture(rect->GetSceneObject())) continue;
        const auto* self = rect->GetSceneObject().GetComponent<RevertXScaleInRTLLocale>();
        if (self && self->mirrorPlacement && self->Enabled()) continue;
        MirrorPlacement(*rect);
    }
}

} // namespace Hollowpine::Multiplication::Localization
