/*
 * Hands the selected locale to OnLocalize, first the current one and then each change, and drops
 * empty locales on both paths.
 */
#include "Multiplication/Localization/LocalizationComponent.h"

#include "Engine/Localization/LocalizationSettings.h"

namespace Hollowpine::Multiplication::Localization {

void LocalizationComponent::OnActivate() {
    // The change stream does not repeat the current locale, so it is delivered here.
    if (const auto& selected = Engine::LocalizationSettings::SelectedLocale(); !selected.IsEmpty())
        OnLocalize(selected);
    Engine::LocalizationSettings::SelectedLocaleChanged()
        .Subscribe([this](const Engine::Locale& locale) {
            if (!locale.IsEmpty()) OnLocalize(locale);
        })
        .AddTo(subscriptions);
}

} // namespace Hollowpine::Multiplication::Localization
