/*
 * Flips a rectangle once, at start, if the chosen language or digit condition holds at that
 * moment.
 */
#include "Multiplication/Localization/RevertXScaleInRTLLocale.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/RectTransform.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/Localization/MirrorLayoutInRTLLocale.h"

namespace Hollowpine::Multiplication::Localization {

using App::Player::GameNumbersFormat;
using App::Player::GameState;

bool RevertXScaleInRTLLocale::ShouldRevert() const {
    if (whenToRevert == RevertXScaleOption::RTLLocales) return GameState::IsRTLLanguage();
    // Every option other than RTLLocales ends up here and depends on the digits alone, not on the
    // language.
    return GameState::NumbersFormat().Value() == GameNumbersFormat::EastArabic;
}

void RevertXScaleInRTLLocale::Start() {
    auto* rect = GetSceneObject().GetComponent<Engine::RectTransform>();
    // The test comes before any change, so a piece without a rectangle, or one that need not turn,
    // keeps its layout.
    if (!rect || !ShouldRevert()) return;
    if (mirrorScale) {
        // The sign of the present x scale is turned, so 0.5 becomes -0.5 and a second run would
        // undo the first.
        const Engine::Vector3 scale = rect->GetTransform().LocalScale();
        rect->SetLocalScale({-scale.x, scale.y, scale.z});
    }
    if (mirrorPlacement) MirrorLayoutInRTLLocale::MirrorPlacement(*rect);
}

} // namespace Hollowpine::Multiplication::Localization
