/*
 * Fills a dropdown with the available locales sorted by label and acts on a pick. OnActivate
 * builds availableLocales and the option texts in the same order, so an index in the dropdown is
 * also an index into availableLocales, and LocaleSelected relies on that to get back from the
 * index to the locale.
 */
#include "Multiplication/Localization/LocaleDropdown.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Localization/CultureInfo.h"
#include "Engine/Localization/LocalizationSettings.h"
#include "Multiplication/Analytics/AppAnalytics.h"
#include "Multiplication/Localization/LocaleExtensions.h"

#include <algorithm>

namespace Hollowpine::Multiplication::Localization {

void LocaleDropdown::OnActivate() {
    struct Labelled {
        Engine::Locale locale;
        std::string label;
    };
    // Locale and label are sorted as one item, so the two lists split from them below cannot get
    // out of step.
    std::vector<Labelled> labelled;
    for (const auto& locale : Engine::LocalizationSettings::AvailableLocales())
        labelled.push_back({locale, LocaleExtensions::GetDisplayName(locale)});
    // The invariant culture's order: Latin names first, then Greek, Cyrillic, Hebrew,
    // Arabic, Thai, and the Chinese, Japanese and Korean names.
    const auto order = Engine::CultureInfo::Invariant();
    std::stable_sort(labelled.begin(), labelled.end(),
                     [&](const Labelled& a, const Labelled& b) { return order.Compare(a.label, b.label) < 0; });

    // Emptied first, since a further activation would otherwise append the locales again behind
    // the old ones.
    availableLocales.clear();
    std::vector<std::string> options;
    for (auto& item : labelled) {
        availableLocales.push_back(item.locale);
        options.push_back(std::move(item.label));
    }
    auto* list = dropdown.Get();
    if (!list) return;
    list->SetOptions(std::move(options));

    const auto& selected = Engine::LocalizationSettings::SelectedLocale();
    const auto found = std::find(availableLocales.begin(), availableLocales.end(), selected);
    // The list cannot show "no option": a selected locale outside the menu leaves the
    // first option shown.
    if (found != availableLocales.end())
        list->SetValueWithoutNotify(static_cast<int>(found - availableLocales.begin()));
    // Subscribed last, so that nothing done above to fill the menu can arrive in LocaleSelected as
    // a pick.
    list->OnValueChangedAsObservable().Subscribe([this](int index) { LocaleSelected(index); }).AddTo(subscriptions);
}

void LocaleDropdown::LocaleSelected(int index) {
    if (index < 0 || index >= static_cast<int>(availableLocales.size()))
        throw Engine::ArgumentOutOfRangeException("index");
    // A copy, so it stays valid even if a reaction to the calls below refills availableLocales.
    const Engine::Locale locale = availableLocales[static_cast<std::size_t>(index)];
    Analytics::AppAnalytics::Settings::LanguageChanged(Engine::CultureInfo(locale.Code()).EnglishName());
    if (localizationCode) localizationCode->SetValue(locale.Code());
    Engine::LocalizationSettings::SetSelectedLocale(locale);
}

} // namespace Hollowpine::Multiplication::Localization
