/*
 * Switches between two layouts by comparing the code of the selected locale with that of
 * englishLocale, for each locale the subscription made in OnActivate delivers.
 */
#include "Multiplication/App/BetaClub/DescriptionLayoutSelector.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Localization/LocalizationSettings.h"

namespace Hollowpine::Multiplication::App::BetaClub {

void DescriptionLayoutSelector::OnActivate() {
    Engine::LocalizationSettings::SelectedLocaleAsObservable()
        .Subscribe([this](const Engine::Locale& locale) { UpdateLaoutFor(locale); })
        .AddTo(subscriptions);
}

void DescriptionLayoutSelector::UpdateLaoutFor(const Engine::Locale& locale) {
    if (locale.Code().empty()) return; // no language chosen yet
    // The codes must match exactly: with the default "en", a locale "en-GB" gets the other layout.
    const bool english = locale.Code() == englishLocale.Code();
    Engine::Log::Information(std::string("[DescriptionLayoutSelector]: isEnglishLocaleSelected: ") +
                             (english ? "True" : "False") + ", locale: " + locale.Code() +
                             ", englishLocale: " + englishLocale.Code());
    if (englishLayout) englishLayout->SetActive(english);
    if (nonEnglishLayout) nonEnglishLayout->SetActive(!english);
}

} // namespace Hollowpine::Multiplication::App::BetaClub
