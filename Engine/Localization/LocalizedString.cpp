/*
 * Resolves a table and entry pair through the shared string tables. The plain calls look the text
 * up at once, the asynchronous ones first read the selected locale's tables in a coroutine, and
 * StringChanged turns each locale it is told of into a text.
 */
#include "Engine/Localization/LocalizedString.h"

#include "Engine/Localization/LocalizationSettings.h"

namespace Engine {
namespace {

// Free coroutines over copies: a task may outlive the string it was asked of.
Task<std::string> Load(LocalizedString text, std::vector<std::string> arguments) {
    // The selected locale is read when the body runs, so a change made before then is respected.
    LocalizationSettings::Strings().Preload(LocalizationSettings::SelectedLocale());
    co_return text.GetLocalizedString(arguments);
}

Task<void> PreloadSelected() {
    LocalizationSettings::Strings().Preload(LocalizationSettings::SelectedLocale());
    co_return;
}

} // namespace

std::string LocalizedString::GetLocalizedString(const std::vector<std::string>& arguments) const {
    return GetLocalizedStringIn(LocalizationSettings::SelectedLocale(), arguments);
}

std::string LocalizedString::GetLocalizedStringIn(const Locale& locale,
                                                  const std::vector<std::string>& arguments) const {
    if (IsEmpty()) return {};
    return LocalizationSettings::Strings().GetString(locale, table_, entry_, arguments);
}

std::string LocalizedString::GetLocalizedPluralString(std::int64_t count,
                                                      const std::vector<std::string>& arguments) const {
    // Returning here keeps an empty reference from reading the selected locale, which could set
    // off the start-up choice.
    if (IsEmpty()) return {};
    return LocalizationSettings::Strings().GetPluralString(LocalizationSettings::SelectedLocale(), table_, entry_,
                                                           count, arguments);
}

Task<std::string> LocalizedString::GetLocalizedStringAsync(std::vector<std::string> arguments) const {
    return Load(*this, std::move(arguments));
}

Task<void> LocalizedString::PreloadAsync() const { return PreloadSelected(); }

Observable<std::string> LocalizedString::StringChanged(std::vector<std::string> arguments) const {
    // The lambda owns copies of the reference and arguments, so the subscription may outlive this
    // object. It uses the locale it is handed and does not ask for the selected one again.
    return LocalizationSettings::SelectedLocaleAsObservable().Select(
        [text = *this, arguments = std::move(arguments)](const Locale& locale) {
            return text.GetLocalizedStringIn(locale, arguments);
        });
}

} // namespace Engine
