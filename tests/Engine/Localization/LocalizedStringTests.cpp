/*
 * Checks that a reference to a text, made of a table and an entry name, reads as the right words
 * in the selected locale. The fixture writes a small English and a small German PO file, points
 * the string tables at them and selects German. The tests then read through the reference
 * directly, by plural count, as an observable and as a task, and switch the locale in between to
 * see the text follow.
 */
#include "Engine/Core/Application.h"
#include "Engine/Localization/LocalizationSettings.h"
#include "Engine/Localization/LocalizedString.h"
#include "tests/Engine/Localization/LocalizationTestSupport.h"

#include <gtest/gtest.h>

namespace Hollowpine::Tests {
namespace {

using Engine::Locale;
using Engine::LocalizationSettings;
using Engine::LocalizedString;

class LocalizedStringTest : public LocalizationTest {
  protected:
    void SetUp() override {
        // The base class comes first, because its reset would otherwise throw away the folder and
        // the locale set below.
        LocalizationTest::SetUp();
        const auto folder = FreshTestFolder("localized");
        // Both languages use the same rule: a count of 1 gives form 0 and every other count gives
        // form 1.
        const char* forms = "nplurals=2; plural=(n != 1);";
        WriteText(folder / "en.po", PoHeader("en", forms) +
                                        "msgctxt \"Menu.Play\"\nmsgid \"Play\"\nmsgstr \"Play\"\n\n"
                                        "msgctxt \"Menu.Level\"\nmsgid \"Level {0}\"\nmsgstr \"Level {0}\"\n\n"
                                        "msgctxt \"Menu.Stars\"\nmsgid \"{0} star\"\nmsgid_plural \"{0} stars\"\n"
                                        "msgstr[0] \"{0} star\"\nmsgstr[1] \"{0} stars\"\n");
        WriteText(folder / "de.po", PoHeader("de", forms) +
                                        "msgctxt \"Menu.Play\"\nmsgid \"Play\"\nmsgstr \"Spielen\"\n\n"
                                        "msgctxt \"Menu.Level\"\nmsgid \"Level {0}\"\nmsgstr \"Stufe {0}\"\n\n"
                                        "msgctxt \"Menu.Stars\"\nmsgid \"{0} star\"\nmsgid_plural \"{0} stars\"\n"
                                        "msgstr[0] \"{0} Stern\"\nmsgstr[1] \"{0} Sterne\"\n");
        LocalizationSettings::Strings().SetFolder(folder.string());
        // With a locale selected here, the startup selectors have no say in these tests.
        LocalizationSettings::SetSelectedLocale(Locale("de"));
    }
};

TEST_F(LocalizedStringTest, ReadsInTheSelectedLocaleEachTimeItIsAsked) {
    const LocalizedString play("Menu", "Play");
    EXPECT_EQ(play.GetLocalizedString(), "Spielen");
    LocalizationSettings::SetSelectedLocale(Locale("en"));
    EXPECT_EQ(play.GetLocalizedString(), "Play");
    // English is still selected at this point, so the German text shows that the given locale goes
    // before the selection.
    EXPECT_EQ(play.GetLocalizedStringIn(Locale("de")), "Spielen");
}

TEST_F(LocalizedStringTest, FillsArgumentsAndPluralForms) {
    EXPECT_EQ(LocalizedString("Menu", "Level").GetLocalizedString({"3"}), "Stufe 3");
    EXPECT_EQ(LocalizedString("Menu", "Stars").GetLocalizedPluralString(1), "1 Stern");
    // 7 is not 1, so the rule gives msgstr[1], "{0} Sterne", and the count itself fills the
    // placeholder.
    EXPECT_EQ(LocalizedString("Menu", "Stars").GetLocalizedPluralString(7), "7 Sterne");
}

TEST_F(LocalizedStringTest, AnEmptyReferenceReadsAsNothing) {
    EXPECT_TRUE(LocalizedString().IsEmpty());
    // One missing part is enough to make a reference empty. Reading an empty one gives an empty
    // text and not an error.
    EXPECT_TRUE(LocalizedString("Menu", "").IsEmpty());
    EXPECT_EQ(LocalizedString().GetLocalizedString(), "");
    EXPECT_EQ(LocalizedString("", "Play").GetLocalizedPluralString(2), "");
}

TEST_F(LocalizedStringTest, TellsTheTextNowAndAtEveryChangeOfLocale) {
    std::vector<std::string> texts;
    // The reference is a temporary that is gone after this statement, so the subscription must
    // work without it.
    auto subscription = LocalizedString("Menu", "Level").StringChanged({"2"}).Subscribe([&](const std::string& text) {
        texts.push_back(text);
    });
    LocalizationSettings::SetSelectedLocale(Locale("en"));
    // English is already selected, so this adds no text. The list therefore holds the text at
    // subscribing, one for English and one for the return to German.
    LocalizationSettings::SetSelectedLocale(Locale("en"));
    LocalizationSettings::SetSelectedLocale(Locale("de"));
    subscription.Dispose();
    // Comes after the end of the subscription and must leave the list as it is.
    LocalizationSettings::SetSelectedLocale(Locale("en"));
    EXPECT_EQ(texts, (std::vector<std::string>{"Stufe 2", "Level 2", "Stufe 2"}));
}

TEST_F(LocalizedStringTest, TheAsyncTextOutlivesTheStringItWasAskedOf) {
    Engine::Application app;
    // The function returns the task after its local string has been destroyed. Only then does a
    // frame run, so the task may not refer back to the string or its arguments.
    auto task = [] {
        const LocalizedString temporary("Menu", "Level");
        return temporary.GetLocalizedStringAsync({"9"});
    }();
    // One frame has to be enough to finish the task.
    app.RunFrame();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), "Stufe 9");
    auto preload = LocalizedString("Menu", "Play").PreloadAsync();
    app.RunFrame();
    EXPECT_TRUE(preload.IsCompletedSuccessfully());
}

} // namespace
} // namespace Hollowpine::Tests
