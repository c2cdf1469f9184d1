/*
 * Chooses the start-up locale from a code given on the command line, and puts itself ahead of the
 * selectors already registered.
 */
#include "Multiplication/Localization/CommandLineLocaleSelector.h"

#include "Engine/Core/Log.h"
#include "Engine/Localization/LocalizationSettings.h"

#include <algorithm>
#include <memory>

namespace Hollowpine::Multiplication::Localization {

Engine::Locale CommandLineLocaleSelector::GetStartupLocale(const std::vector<Engine::Locale>& availableLocales) {
    std::string code = code_;
    // Only the copy is changed, "pt_BR" to "pt-BR", so the warning below still quotes the code as
    // it was given.
    std::replace(code.begin(), code.end(), '_', '-');
    for (const auto& locale : availableLocales) {
        if (!locale.HasCodeIgnoringCase(code)) continue;
        Engine::Log::Information("[StartupLocaleSelector]: selected locale: " + locale.Code() + " (--language)");
        return locale;
    }
    std::string known;
    for (const auto& locale : availableLocales)
        known += (known.empty() ? "" : ", ") + locale.Code();
    Engine::Log::Warning("--language " + code_ + ": the game has no such language (it has " + known + ")");
    return {};
}

void CommandLineLocaleSelector::Install(std::string code) {
    auto& selectors = Engine::LocalizationSettings::StartupLocaleSelectors();
    // DeviceLanguageLocaleSelector::InitializeOnLoad clears this same list, so Install has to run
    // after it or the selector is lost.
    selectors.insert(selectors.begin(), std::make_shared<CommandLineLocaleSelector>(std::move(code)));
}

} // namespace Hollowpine::Multiplication::Localization
