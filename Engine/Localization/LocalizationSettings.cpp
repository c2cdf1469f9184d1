/*
 * Keeps the run's localization in one function-local static, reached through State(). The first
 * read of the selected locale, direct or by subscribing, makes the start-up choice: the selectors
 * in order, then a fallback, with the result put into a reactive property. Setting a locale marks
 * that choice as made, so selectors are no longer asked. The list of locales is likewise found on
 * first need and then kept.
 */
#include "Engine/Localization/LocalizationSettings.h"

#include "Engine/Core/ContentFolders.h"
#include "Engine/Core/Log.h"
#include "Engine/Reactive/ReactiveProperty.h"

#include <exception>
#include <optional>

namespace Engine {
namespace {

struct Package {
    std::optional<std::vector<Locale>> available;
    std::vector<std::shared_ptr<IStartupLocaleSelector>> selectors;
    std::unique_ptr<ReactiveProperty<Locale>> selected = std::make_unique<ReactiveProperty<Locale>>();
    bool chosen = false;   // the start-up choice was made, or a locale was set
    bool choosing = false; // a selector is being asked
    StringDatabase strings{LocalizationSettings::DefaultStringsFolder()};
};

Package& State() {
    static Package package;
    return package;
}

// English is matched letter for letter, so a code in another case does not count. An empty list
// still gives English, though nothing lists it as available.
Locale Fallback(const std::vector<Locale>& available) {
    for (const auto& locale : available)
        if (locale.Code() == StringDatabase::EnglishCode) return locale;
    if (!available.empty()) return available.front();
    return Locale(StringDatabase::EnglishCode);
}

Locale ChooseStartupLocale() {
    auto& state = State();
    const auto& available = LocalizationSettings::AvailableLocales();
    // A copy: a selector may change the list while it is asked.
    const auto selectors = state.selectors;
    for (const auto& selector : selectors) {
        // The list is handed out by mutable reference, so a caller can have put a null in it.
        if (!selector) continue;
        try {
            Locale chosen = selector->GetStartupLocale(available);
            if (!chosen.IsEmpty()) return chosen;
        } catch (const std::exception& error) {
            Log::Exception(std::string("A start-up locale selector failed: ") + error.what());
        }
    }
    return Fallback(available);
}

void EnsureChosen() {
    auto& state = State();
    // A selector that reads the selected locale comes back here. The choosing flag ends that
    // recursion, and the selector gets what the property holds so far.
    if (state.chosen || state.choosing) return;
    state.choosing = true;
    Locale chosen = ChooseStartupLocale();
    state.choosing = false;
    if (state.chosen) return; // a selector set a locale itself
    // Marked before the value is published, so a subscriber that reads the selected locale while
    // being told of it does not start the choice again.
    state.chosen = true;
    state.selected->SetValue(std::move(chosen));
}

} // namespace

std::string LocalizationSettings::DefaultStringsFolder() { return ContentFolders::Source() + "/Strings"; }

const std::vector<Locale>& LocalizationSettings::AvailableLocales() {
    auto& state = State();
    // The folder is searched once. Moving the string tables elsewhere does not refresh this list;
    // SetAvailableLocales or Reset does.
    if (!state.available) state.available = state.strings.DiscoverLocales();
    return *state.available;
}

void LocalizationSettings::SetAvailableLocales(std::vector<Locale> locales) { State().available = std::move(locales); }

std::vector<std::shared_ptr<IStartupLocaleSelector>>& LocalizationSettings::StartupLocaleSelectors() {
    return State().selectors;
}

const Locale& LocalizationSettings::SelectedLocale() {
    EnsureChosen();
    return State().selected->Value();
}

void LocalizationSettings::SetSelectedLocale(Locale locale) {
    auto& state = State();
    state.chosen = true;
    state.selected->SetValue(std::move(locale));
}

Observable<Locale> LocalizationSettings::SelectedLocaleAsObservable() {
    // The choice comes before the subscription, so the first value delivered is the start-up
    // locale. SelectedLocaleChanged counts on this when it skips one value.
    EnsureChosen();
    return State().selected->AsObservable();
}

Observable<Locale> LocalizationSettings::SelectedLocaleChanged() { return SelectedLocaleAsObservable().Skip(1); }

StringDatabase& LocalizationSettings::Strings() { return State().strings; }

void LocalizationSettings::Reset() {
    auto& state = State();
    state.available.reset();
    state.selectors.clear();
    state.selected = std::make_unique<ReactiveProperty<Locale>>();
    state.chosen = false;
    state.choosing = false;
    state.strings.SetFolder(DefaultStringsFolder());
}

} // namespace Engine
