#pragma once
// The localization of the whole run: which locales there are, which one is selected
// (a reactive value that tells its subscribers of every change), the selectors that
// choose the locale at start, and the string tables. Main thread only.
#include "Engine/Localization/IStartupLocaleSelector.h"
#include "Engine/Localization/Locale.h"
#include "Engine/Localization/StringDatabase.h"
#include "Engine/Reactive/Observable.h"

#include <memory>
#include <vector>

namespace Engine {

class LocalizationSettings {
  public:
    // The locales the player can choose; unless set, those that have a PO file in the
    // string tables' folder.
    [[nodiscard]] static const std::vector<Locale>& AvailableLocales();
    static void SetAvailableLocales(std::vector<Locale> locales);

    // Asked in order when the selected locale is first needed; the first that answers
    // with a locale decides. When none does (or the list is empty) the run starts in
    // English, or in the first available locale when there is no English. A selector
    // that fails is logged and the next one is asked.
    [[nodiscard]] static std::vector<std::shared_ptr<IStartupLocaleSelector>>& StartupLocaleSelectors();

    // The selected locale; the first read makes the start-up choice.
    [[nodiscard]] static const Locale& SelectedLocale();
    // Selects a locale and tells the subscribers, unless it is selected already.
    static void SetSelectedLocale(Locale locale);
    // The selected locale now (at once on subscribing), then every new one.
    [[nodiscard]] static Observable<Locale> SelectedLocaleAsObservable();
    // Only the changes of the selected locale, from the next one on.
    [[nodiscard]] static Observable<Locale> SelectedLocaleChanged();

    // The string tables (the content's Strings folder unless moved).
    [[nodiscard]] static StringDatabase& Strings();

    // Forgets the locales, the selection, its subscribers, the selectors and the read
    // tables, and points the tables at the content's Strings folder again (tests).
    static void Reset();

    // Where the game's PO files are.
    [[nodiscard]] static std::string DefaultStringsFolder();
};

} // namespace Engine
