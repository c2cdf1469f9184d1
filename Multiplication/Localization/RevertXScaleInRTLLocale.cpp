#include "Multiplication/Localization/RevertXScaleInRTLLocale.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Localization/LocalizationSettings.h"
#include "Engine/UI/RectTransform.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/Localization/MirrorLayoutInRTLLocale.h"

namespace Hollowpine::Multiplication::Localization {

using App::Player::GameNumbersFormat;
using App::Player::GameState;

bool RevertXScaleInRTLLocale::ShouldRevertIn(const std::string& code) const {
    if (whenToRevert == RevertXScaleOption::RTLLocales) return code == "ar" || code == "he";
    // Eastern Arabic digits are written only in Arabic.
    return code == "ar" && GameState::NumbersFormat().Value() == GameNumbersFormat::EastArabic;
}

bool RevertXScaleInRTLLocale::ShouldRevert() const {
    return ShouldRevertIn(Engine::LocalizationSettings::SelectedLocale().Code());
}

void RevertXScaleInRTLLocale::OnActivate() {
    LocalizationComponent::OnActivate();
    if (whenToRevert != RevertXScaleOption::OnlyForEastArabicNumbers) return;
    // The digits can change without a change of language (the numbers question).
    GameState::NumbersFormat()
        .AsObservable()
        .Subscribe([this](GameNumbersFormat) { Apply(ShouldRevert()); })
        .AddTo(subscriptions);
}

void RevertXScaleInRTLLocale::OnLocalize(const Engine::Locale& locale) { Apply(ShouldRevertIn(locale.Code())); }

void RevertXScaleInRTLLocale::Apply(bool revert) {
    if (revert == reverted) return;
    auto* rect = GetSceneObject().GetComponent<Engine::RectTransform>();
    if (!rect) return;
    reverted = revert;
    // Both steps are their own inverse: applied again they put the piece back as built.
    if (mirrorScale) {
        const Engine::Vector3 scale = rect->GetTransform().LocalScale();
        rect->SetLocalScale({-scale.x, scale.y, scale.z});
    }
    if (mirrorPlacement) MirrorLayoutInRTLLocale::MirrorPlacement(*rect);
}

} // namespace Hollowpine::Multiplication::Localization
