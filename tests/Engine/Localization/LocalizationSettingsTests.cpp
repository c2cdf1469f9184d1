/*
 * Checks how the selected locale is chosen, changed and announced. LocalizationSettings keeps its
 * state in statics, so the shared fixture resets it around each test; a test then sets the
 * available locales and the startup selectors and reads SelectedLocale(). That first read asks the
 * selectors in order and keeps the result, so whatever should influence the choice has to be set
 * before it. FixedSelector stands in for the real selectors and counts how often it is asked.
 */
#include "Engine/Localization/LocalizationSettings.h"
#include "tests/Engine/Localization/LocalizationTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace Hollowpine::Tests {
namespace {

using Engine::Locale;
using Engine::LocalizationSettings;

class FixedSelector : public Engine::IStartupLocaleSelector {
  public:
    explicit FixedSelector(std::function<Locale(const std::vector<Locale>&)> choose) : choose_(std::move(choose)) {}
    Locale GetStartupLocale(const std::vector<Locale>& available) override {
        // Counted before the answer is computed, so a selector that throws has still been asked.
        ++asked;
        return choose_(available);
    }
    int asked = 0;

  private:
    std::function<Locale(const std::vector<Locale>&)> choose_;
};

// An empty code makes an empty Locale, which counts as having no answer and passes the question on
// to the next selector.
std::shared_ptr<FixedSelector> Answering(const char* code) {
    return std::make_shared<FixedSelector>([code](const std::vector<Locale>&) { return Locale(code); });
}

class LocalizationSettingsTest : public LocalizationTest {};

TEST_F(LocalizationSettingsTest, TheFirstSelectorWithAnAnswerDecidesOnTheFirstRead) {
    auto silent = Answering("");
    auto german = Answering("de");
    auto french = Answering("fr");
    // The list is returned by reference, so this assignment replaces whatever selectors were
    // there.
    LocalizationSettings::StartupLocaleSelectors() = {silent, german, french};
    EXPECT_EQ(german->asked, 0) << "nothing is chosen before the locale is needed";
    EXPECT_EQ(LocalizationSettings::SelectedLocale(), Locale("de"));
    EXPECT_EQ(LocalizationSettings::SelectedLocale(), Locale("de"));
    // The silent selector is not asked again on the second read either: the whole search runs
    // once, not just its successful part.
    EXPECT_EQ(silent->asked, 1);
    EXPECT_EQ(german->asked, 1) << "the choice is made once";
    EXPECT_EQ(french->asked, 0);
}

TEST_F(LocalizationSettingsTest, SelectorsAreHandedTheAvailableLocales) {
    LocalizationSettings::SetAvailableLocales({Locale("en"), Locale("ru")});
    std::vector<Locale> seen;
    LocalizationSettings::StartupLocaleSelectors() = {std::make_shared<FixedSelector>([&](const auto& available) {
        // Copies the list, to compare it after the selector has returned. Answering with the last
        // locale, ru, shows that the answer is used and not the English fallback.
        seen = available;
        return available.back();
    })};
    EXPECT_EQ(LocalizationSettings::SelectedLocale(), Locale("ru"));
    EXPECT_EQ(seen, (std::vector<Locale>{Locale("en"), Locale("ru")}));
}

TEST_F(LocalizationSettingsTest, WithoutAnAnswerTheRunStartsInEnglishOrTheFirstLocale) {
    // German stands first on purpose: getting English shows that it is preferred over the order of
    // the list.
    LocalizationSettings::SetAvailableLocales({Locale("de"), Locale("en")});
    LocalizationSettings::StartupLocaleSelectors() = {Answering("")};
    EXPECT_EQ(LocalizationSettings::SelectedLocale(), Locale("en"));

    // Forgets the choice made above; without this the next read would still give English. With no
    // English on offer, the first locale is taken.
    LocalizationSettings::Reset();
    LocalizationSettings::SetAvailableLocales({Locale("de"), Locale("fr")});
    EXPECT_EQ(LocalizationSettings::SelectedLocale(), Locale("de"));
}

TEST_F(LocalizationSettingsTest, AFailingSelectorIsLoggedAndTheNextOneAsked) {
    LogRecorder log;
    // The exception must not escape SelectedLocale(): it becomes an error line holding the
    // exception's text, and the search goes on to the Italian selector.
    LocalizationSettings::StartupLocaleSelectors() = {
        std::make_shared<FixedSelector>([](const auto&) -> Locale { throw std::runtime_error("two locales for en"); }),
        Answering("it")};
    EXPECT_EQ(LocalizationSettings::SelectedLocale(), Locale("it"));
    bool logged = false;
    for (const auto& line : log.lines)
        logged = logged || (line.level == Engine::LogLevel::Error &&
                            line.message.find("two locales for en") != std::string::npos);
    EXPECT_TRUE(logged);
}

TEST_F(LocalizationSettingsTest, ASelectionTellsTheSubscribersOnceAndEqualSelectionsNobody) {
    LocalizationSettings::StartupLocaleSelectors() = {Answering("en")};
    std::vector<std::string> current;
    std::vector<std::string> changes;
    // This subscription delivers the current locale at once, so "en" leads its record. The one
    // below reports later changes only and never sees "en".
    auto a = LocalizationSettings::SelectedLocaleAsObservable().Subscribe(
        [&](const Locale& locale) { current.push_back(locale.Code()); });
    auto b = LocalizationSettings::SelectedLocaleChanged().Subscribe(
        [&](const Locale& locale) { changes.push_back(locale.Code()); });
    LocalizationSettings::SetSelectedLocale(Locale("he"));
    // Equal to the locale already selected, so neither record gets a second "he".
    LocalizationSettings::SetSelectedLocale(Locale("he"));
    LocalizationSettings::SetSelectedLocale(Locale("ar"));
    EXPECT_EQ(current, (std::vector<std::string>{"en", "he", "ar"}));
    EXPECT_EQ(changes, (std::vector<std::string>{"he", "ar"}));
    a.Dispose();
    b.Dispose();
}

TEST_F(LocalizationSettingsTest, ALocaleSetBeforeTheFirstReadWinsOverTheSelectors) {
    auto german = Answering("de");
    LocalizationSettings::StartupLocaleSelectors() = {german};
    LocalizationSettings::SetSelectedLocale(Locale("fr"));
    EXPECT_EQ(LocalizationSettings::SelectedLocale(), Locale("fr"));
    // An explicit selection settles the matter, and the selectors are not consulted even on the
    // first read.
    EXPECT_EQ(german->asked, 0);
}

TEST_F(LocalizationSettingsTest, ASelectorThatReadsTheSelectionDoesNotRecurse) {
    // A starting value that is not empty, so the check at the end can tell an empty locale read
    // during the choice from a selector that never ran.
    Locale seenDuringChoice("unset");
    LocalizationSettings::StartupLocaleSelectors() = {std::make_shared<FixedSelector>([&](const auto&) {
        // Reads the selection while it is still being made. The inner read has to return an empty
        // locale instead of asking the selectors again, which would call this one without end.
        seenDuringChoice = LocalizationSettings::SelectedLocale();
        return Locale("fi");
    })};
    EXPECT_EQ(LocalizationSettings::SelectedLocale(), Locale("fi"));
    EXPECT_TRUE(seenDuringChoice.IsEmpty());
}

TEST_F(LocalizationSettingsTest, TheAvailableLocalesAreTheGamesStringTables) {
    const auto& available = LocalizationSettings::AvailableLocales();
    // The same 40 languages that the test of the game's string tables lists by code; the two have
    // to change together.
    EXPECT_EQ(available.size(), 40u);
    for (const char* code : {"en", "ar", "he", "zh-Hans", "zh-Hant", "pt", "no", "hr"})
        EXPECT_NE(std::find(available.begin(), available.end(), Locale(code)), available.end()) << code;
}

} // namespace
} // namespace Hollowpine::Tests
