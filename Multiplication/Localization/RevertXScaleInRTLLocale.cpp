#include "Multiplication/Localization/RevertXScaleInRTLLocale.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/RectTransform.h"
#include "Multiplication/App/Player/GameState.h"

namespace Hollowpine::Multiplication::Localization {

using App::Player::GameNumbersFormat;
using App::Player::GameState;

bool RevertXScaleInRTLLocale::ShouldRevert() const {
    if (whenToRevert == RevertXScaleOption::RTLLocales) return GameState::IsRTLLanguage();
    return GameState::NumbersFormat().Value() == GameNumbersFormat::EastArabic;
}

void RevertXScaleInRTLLocale::Start() {
    auto* rect = GetSceneObject().GetComponent<Engine::RectTransform>();
    if (!rect || !ShouldRevert()) return;
    if (mirrorScale) {
        const Engine::Vector3 scale = rect->GetTransform().LocalScale();
        rect->SetLocalScale({-scale.x, scale.y, scale.z});
    }
    if (!mirrorPlacement) return;
    const Engine::Vector2 position = rect->AnchoredPosition();
    const Engine::Vector2 anchorMin = rect->anchorMin;
    rect->anchorMin.x = 1.0f - rect->anchorMax.x;
    rect->anchorMax.x = 1.0f - anchorMin.x;
    rect->pivot.x = 1.0f - rect->pivot.x;
    rect->SetAnchoredPosition({-position.x, position.y});
}

} // namespace Hollowpine::Multiplication::Localization
