/*
 * Checks how StringDatabase looks up a text and what it falls back on. The fixture writes small PO
 * files into a folder of the test's own, and each test opens a database on that folder, asks for
 * entries by locale, table and key, and reads the answer together with the recorded warnings. A
 * translation that cannot be used gives way to the English text, and an entry English lacks too
 * reads as its own name. Files are read when a locale is first needed, and a shortfall is warned
 * about once, so the order and repetition of lookups matter in these tests.
 */
#include "Engine/Localization/PoFile.h"
#include "Engine/Localization/StringDatabase.h"
#include "tests/Engine/Localization/LocalizationTestSupport.h"

#include <gtest/gtest.h>

namespace Hollowpine::Tests {
namespace {

using Engine::Locale;
using Engine::StringDatabase;

// Form 0 for exactly one, form 1 for every other count, zero included.
const char* const TwoForms = "nplurals=2; plural=(n != 1);";
// 1 and 21 take form 0, 3 and 104 take form 1, and 0, 11 and 14 take form 2; the plural cases
// below use these counts.
const char* const RussianForms =
    "nplurals=3; plural=(n % 10 == 1 && n % 100 != 11 ? 0 : n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 "
    "> 14) ? 1 : 2);";

// English and German tables on disk, with the ways a translation can fall short.
class StringDatabaseTest : public LocalizationTest {
  protected:
    // The base set-up comes first, so the localization is reset and the console silent before any
    // file is written.
    void SetUp() override {
        LocalizationTest::SetUp();
        folder = FreshTestFolder("strings");
        // An entry's context is its table and key joined by a dot. Menu.Missing has an empty
        // msgstr even here, and its msgid is what readers are expected to get.
        WriteText(folder / "en.po", PoHeader("en", TwoForms) +
                                        "msgctxt \"Menu.Play\"\nmsgid \"Play\"\nmsgstr \"Play\"\n\n"
                                        "msgctxt \"Menu.Greeting\"\nmsgid \"Hello, {0}!\"\nmsgstr \"Hello, {0}!\"\n\n"
                                        "msgctxt \"Menu.Missing\"\nmsgid \"Only in English\"\nmsgstr \"\"\n\n"
                                        "msgctxt \"Menu.Fuzzy\"\nmsgid \"Settings\"\nmsgstr \"Settings\"\n\n"
                                        "msgctxt \"Menu.Untranslated\"\nmsgid \"Back\"\nmsgstr \"Back\"\n\n"
                                        "msgctxt \"Menu.Sum\"\nmsgid \"{0} and {1}\"\nmsgstr \"{0} and {1}\"\n\n"
                                        "msgctxt \"Coins.Count\"\nmsgid \"{0} coin\"\nmsgid_plural \"{0} coins\"\n"
                                        "msgstr[0] \"{0} coin\"\nmsgstr[1] \"{0} coins\"\n");
        // Each shortfall has its entry: Menu.Missing is absent, Menu.Fuzzy is marked fuzzy,
        // Menu.Untranslated is empty, and Menu.Sum uses {2} where the English has {1}. The others
        // are sound, so a normal lookup gives no warning.
        WriteText(folder / "de.po",
                  PoHeader("de", TwoForms) +
                      "msgctxt \"Menu.Play\"\nmsgid \"Play\"\nmsgstr \"Spielen\"\n\n"
                      "msgctxt \"Menu.Greeting\"\nmsgid \"Hello, {0}!\"\nmsgstr \"Hallo, {0}!\"\n\n"
                      "#, fuzzy\nmsgctxt \"Menu.Fuzzy\"\nmsgid \"Settings\"\nmsgstr \"Einstellungen\"\n\n"
                      "msgctxt \"Menu.Untranslated\"\nmsgid \"Back\"\nmsgstr \"\"\n\n"
                      "msgctxt \"Menu.Sum\"\nmsgid \"{0} and {1}\"\nmsgstr \"{0} und {2}\"\n\n"
                      "msgctxt \"Coins.Count\"\nmsgid \"{0} coin\"\nmsgid_plural \"{0} coins\"\n"
                      "msgstr[0] \"{0} Münze\"\nmsgstr[1] \"{0} Münzen\"\n");
        // Holds the three plural forms and nothing else, so any Menu entry is missing in Russian.
        WriteText(folder / "ru.po",
                  PoHeader("ru", RussianForms) +
                      "msgctxt \"Coins.Count\"\nmsgid \"{0} coin\"\nmsgid_plural \"{0} coins\"\n"
                      "msgstr[0] \"{0} монета\"\nmsgstr[1] \"{0} монеты\"\nmsgstr[2] \"{0} монет\"\n");
        // A quote that never closes.
        WriteText(folder / "fr.po",
                  PoHeader("fr", TwoForms) + "msgctxt \"Menu.Play\"\nmsgid \"Play\"\nmsgstr \"Jouer\n");
    }

    std::filesystem::path folder;
    // Starts listening when the fixture is built, before SetUp, so it also holds the warnings a
    // database gives while loading files.
    LogRecorder log;
};

TEST_F(StringDatabaseTest, GivesTheLocalesTextWithItsPlaceholdersFilled) {
    StringDatabase strings(folder.string());
    EXPECT_EQ(strings.GetString(Locale("de"), "Menu", "Play"), "Spielen");
    EXPECT_EQ(strings.GetString(Locale("de"), "Menu", "Greeting", {"Koala"}), "Hallo, Koala!");
    EXPECT_EQ(strings.GetString(Locale("en"), "Menu", "Greeting", {"Koala"}), "Hello, Koala!");
    // Without pieces to look for, Warnings() returns every warning, so this demands complete
    // silence.
    EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(StringDatabaseTest, AnEmptyLocaleReadsEnglish) {
    StringDatabase strings(folder.string());
    EXPECT_EQ(strings.GetString(Locale(), "Menu", "Play"), "Play");
}

struct Shortfall {
    const char* name;
    const char* locale;
    const char* key;
    const char* english;
    // The name inside the test folder; the warning has to contain the full path.
    const char* file;
    // A piece of the warning's text that tells this shortfall from the others.
    const char* reason;
};

// GoogleTest finds this by argument-dependent lookup, so it has to share Shortfall's namespace.
// Without it, a failing case would be printed as raw bytes.
void PrintTo(const Shortfall& c, std::ostream* out) { *out << c.name; }

class StringDatabaseShortfallTest : public StringDatabaseTest, public ::testing::WithParamInterface<Shortfall> {};

TEST_P(StringDatabaseShortfallTest, GivesEnglishAndOneWarningNamingTheFileAndTheEntry) {
    const auto& c = GetParam();
    StringDatabase strings(folder.string());
    // Every case gets the same two arguments; a text without placeholders ignores them, and
    // Menu.Sum becomes "x and y". Asking three times shows that the warning is not repeated.
    for (int time = 0; time < 3; ++time)
        EXPECT_EQ(strings.GetString(Locale(c.locale), "Menu", c.key, {"x", "y"}), c.english);
    // The closing quote belongs to the search, so an entry whose name merely starts the same way
    // does not match.
    const std::string entry = std::string("\"Menu.") + c.key + "\"";
    const auto warnings = log.Warnings({(folder / c.file).string(), entry, c.reason});
    EXPECT_EQ(warnings.size(), 1u) << "one warning per entry, however often it is asked for";
}

// For the other placeholders the reason lists what the translation contains, {0} and {2}. French
// has a Menu.Play, but its file does not parse, so none of it is used; Portuguese has no file at
// all.
INSTANTIATE_TEST_SUITE_P(
    Shortfalls, StringDatabaseShortfallTest,
    ::testing::Values(Shortfall{"Missing", "de", "Missing", "Only in English", "de.po", "is missing"},
                      Shortfall{"Fuzzy", "de", "Fuzzy", "Settings", "de.po", "is fuzzy"},
                      Shortfall{"Untranslated", "de", "Untranslated", "Back", "de.po", "is not translated"},
                      Shortfall{"OtherPlaceholders", "de", "Sum", "x and y", "de.po", "{0}, {2}"},
                      Shortfall{"FileDoesNotParse", "fr", "Play", "Play", "fr.po", "does not parse"},
                      Shortfall{"NoFile", "pt", "Play", "Play", "pt.po", "there is no such file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StringDatabaseTest, AFileThatDoesNotParseIsNamedWithTheReadersComplaint) {
    StringDatabase strings(folder.string());
    (void)strings.GetString(Locale("fr"), "Menu", "Play");
    const auto warnings = log.Warnings({(folder / "fr.po").string() + " does not parse"});
    ASSERT_EQ(warnings.size(), 1u);
    // The path followed by a colon is not part of "fr.po does not parse", so finding it shows that
    // the reader's own message was passed along.
    EXPECT_NE(warnings[0].find("fr.po:"), std::string::npos) << "the complaint names the line: " << warnings[0];
}

TEST_F(StringDatabaseTest, EachEntryIsWarnedAboutOnceAndEachLocaleApart) {
    StringDatabase strings(folder.string());
    (void)strings.GetString(Locale("de"), "Menu", "Missing");
    (void)strings.GetString(Locale("de"), "Menu", "Fuzzy");
    (void)strings.GetString(Locale("ru"), "Menu", "Missing");
    (void)strings.GetString(Locale("de"), "Menu", "Missing");
    // One for German and one for Russian; the repeated German lookup adds none. A record kept by
    // entry alone would give 1, and none at all would give 3.
    EXPECT_EQ(log.Warnings({"\"Menu.Missing\""}).size(), 2u);
    EXPECT_EQ(log.Warnings({"\"Menu.Fuzzy\""}).size(), 1u);
}

TEST_F(StringDatabaseTest, AnEntryMissingEvenInEnglishReadsAsItsName) {
    StringDatabase strings(folder.string());
    EXPECT_EQ(strings.GetString(Locale("de"), "Menu", "Nowhere"), "Menu.Nowhere");
    // The warning names en.po, the last place searched, although German was asked for.
    EXPECT_EQ(log.Warnings({(folder / "en.po").string(), "\"Menu.Nowhere\""}).size(), 1u);
}

struct PluralCase {
    const char* locale;
    std::int64_t count;
    const char* text;
};

class StringDatabasePluralTest : public StringDatabaseTest, public ::testing::WithParamInterface<PluralCase> {};

TEST_P(StringDatabasePluralTest, TakesTheFormOfTheCount) {
    const auto& c = GetParam();
    StringDatabase strings(folder.string());
    // Without arguments of its own, the call fills {0} with the count.
    EXPECT_EQ(strings.GetPluralString(Locale(c.locale), "Coins", "Count", c.count), c.text);
}

// 21 leaves 1 by 10 and 21 by 100, so it takes form 0; 11 is excluded there by its remainder by
// 100 and falls to form 2. 14 ends in 4 but lies between 12 and 14, so it takes form 2 as well,
// while 104 leaves 4 by 100 and takes form 1. The broken French file falls back to the English
// plural.
INSTANTIATE_TEST_SUITE_P(Counts, StringDatabasePluralTest,
                         ::testing::Values(PluralCase{"en", 1, "1 coin"}, PluralCase{"en", 0, "0 coins"},
                                           PluralCase{"de", 2, "2 Münzen"}, PluralCase{"ru", 1, "1 монета"},
                                           PluralCase{"ru", 21, "21 монета"}, PluralCase{"ru", 11, "11 монет"},
                                           PluralCase{"ru", 3, "3 монеты"}, PluralCase{"ru", 14, "14 монет"},
                                           PluralCase{"ru", 104, "104 монеты"}, PluralCase{"ru", 0, "0 монет"},
                                           PluralCase{"fr", 5, "5 coins"}));

TEST_F(StringDatabaseTest, APluralTakesGivenArgumentsInsteadOfTheCount) {
    StringDatabase strings(folder.string());
    // The count still picks the form, 5 giving form 2, while the given word takes the place of the
    // number in the text.
    EXPECT_EQ(strings.GetPluralString(Locale("ru"), "Coins", "Count", 5, {"пять"}), "пять монет");
}

TEST_F(StringDatabaseTest, FindsTheFileOfALocaleWrittenInOtherLetterCase) {
    StringDatabase strings(folder.string());
    // The file is de.po, so on a file system that tells letter case apart the name has to be
    // matched without regard to it.
    EXPECT_EQ(strings.GetString(Locale("DE"), "Menu", "Play"), "Spielen");
}

TEST_F(StringDatabaseTest, DiscoversTheLocalesByFileName) {
    WriteText(folder / "notes.txt", "not a table");
    StringDatabase strings(folder.string());
    // The text file is left out by its extension. fr is listed although its file does not parse,
    // as only the names are looked at, and the result is sorted.
    EXPECT_EQ(strings.DiscoverLocales(), (std::vector<Locale>{Locale("de"), Locale("en"), Locale("fr"), Locale("ru")}));
}

TEST_F(StringDatabaseTest, AnotherFolderForgetsWhatWasRead) {
    StringDatabase strings(folder.string());
    EXPECT_EQ(strings.GetString(Locale("de"), "Menu", "Play"), "Spielen");
    const auto other = FreshTestFolder("other-strings");
    // The new folder has no German table, so German now reads the English "Start". Getting
    // "Spielen" again would mean the old table was still held.
    WriteText(other / "en.po", PoHeader("en", TwoForms) + "msgctxt \"Menu.Play\"\nmsgid \"Play\"\nmsgstr \"Start\"\n");
    strings.SetFolder(other.string());
    EXPECT_EQ(strings.GetString(Locale("de"), "Menu", "Play"), "Start");
}

TEST_F(StringDatabaseTest, AWrongNumberOfPluralFormsIsWarnedAboutOnLoading) {
    // Polish has three plural forms but this header declares two. The entry has no plural, which
    // shows that the header is checked as the file loads, and that its texts stay in use.
    WriteText(folder / "pl.po", PoHeader("pl", TwoForms) + "msgctxt \"Menu.Play\"\nmsgid \"Play\"\nmsgstr \"Graj\"\n");
    StringDatabase strings(folder.string());
    EXPECT_EQ(strings.GetString(Locale("pl"), "Menu", "Play"), "Graj");
    EXPECT_EQ(log.Warnings({"pl.po", "Plural-Forms gives 2 forms, the language has 3"}).size(), 1u);
}

// A string table far beyond any of the game's: the whole file is refused before it is
// read, with one warning naming it, and its locale shows English.
TEST_F(StringDatabaseTest, AnOutsizedFileIsRefusedUnreadWithOneWarning) {
    // A sound entry that would be found if the file were read, so getting "Play" below proves that
    // the whole file was refused.
    std::string file = PoHeader("de", TwoForms) + "msgctxt \"Menu.Play\"\nmsgid \"Play\"\nmsgstr \"Spielen\"\n\n";
    // Well under the limit for one entry, so the size of the file is the only limit this test
    // meets.
    const std::string line(1000, 'x');
    // Stops with the first entry that takes the file past the limit. The number in each context
    // keeps the filler entries distinct.
    for (int entry = 0; file.size() <= Engine::PoFile::MaximumFileBytes; ++entry)
        file += "msgctxt \"Filler.E" + std::to_string(entry) + "\"\nmsgid \"a\"\nmsgstr \"" + line + "\"\n\n";
    WriteText(folder / "de.po", file);
    StringDatabase strings(folder.string());
    EXPECT_EQ(strings.GetString(Locale("de"), "Menu", "Play"), "Play");
    EXPECT_EQ(log.Warnings({(folder / "de.po").string(), "larger than 1024 KiB"}).size(), 1u);
}

// One outsized entry costs only itself: the rest of the file is read, and one warning
// names the file and how many were left out.
TEST_F(StringDatabaseTest, OutsizedEntriesAreLeftOutWithOneWarningAndTheRestRead) {
    // One byte past the limit, the smallest size that is left out.
    const std::string huge(Engine::PoFile::MaximumEntryBytes + 1, 'y');
    // The oversized text is a translation in Menu.Greeting and a source in Menu.Sum, so the limit
    // is shown to cover both; together they are the two entries the warning counts.
    WriteText(folder / "de.po", PoHeader("de", TwoForms) + "msgctxt \"Menu.Play\"\nmsgid \"Play\"\nmsgstr \"Spielen\"\n\n" +
                                    "msgctxt \"Menu.Greeting\"\nmsgid \"Hello, {0}!\"\nmsgstr \"" + huge + "\"\n\n" +
                                    "msgctxt \"Menu.Sum\"\nmsgid \"" + huge + "\"\nmsgstr \"{0} und {1}\"\n\n");
    StringDatabase strings(folder.string());
    EXPECT_EQ(strings.GetString(Locale("de"), "Menu", "Play"), "Spielen");
    // The entry left out behaves like any other unusable translation and gives the English text,
    // with its placeholder filled.
    EXPECT_EQ(strings.GetString(Locale("de"), "Menu", "Greeting", {"Koala"}), "Hello, Koala!");
    EXPECT_EQ(log.Warnings({(folder / "de.po").string(), "2 entries are longer than 4096 bytes"}).size(), 1u);
    // An entry just at the limit is kept.
    const std::string atLimit(Engine::PoFile::MaximumEntryBytes, 'z');
    // Written after the database was created and used, and still found, because a locale's file is
    // read only when that locale is first asked for.
    WriteText(folder / "it.po", PoHeader("it", TwoForms) + "msgctxt \"Menu.Play\"\nmsgid \"Play\"\nmsgstr \"" + atLimit + "\"\n");
    EXPECT_EQ(strings.GetString(Locale("it"), "Menu", "Play"), atLimit);
}

} // namespace
} // namespace Hollowpine::Tests
