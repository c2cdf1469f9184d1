// Checks of the game's own PO files (Content/Strings): gettext's msgfmt accepts each,
// each translates exactly the English entries with the English placeholders, and
// each Plural-Forms header picks the same form as the game does for every count.
#include "Engine/Localization/LocalizationSettings.h"
#include "Engine/Localization/PluralRule.h"
#include "Engine/Localization/PoFile.h"
#include "Engine/Localization/StringFormat.h"
#include "tests/Engine/Localization/LocalizationTestSupport.h"

#include <algorithm>
#include <clocale>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <libintl.h>
#include <map>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

// POSIX leaves it to the program to declare this variable. It hands the test's own environment,
// PATH included, to the tools started below.
extern char** environ;

namespace Hollowpine::Tests {
namespace {

using Engine::PoFile;

// Takes the locale codes from the file names, so a new .po file gets its own run of every
// GameStringTable test. Directory order is unspecified, and sorting makes the list comparable and
// the test order stable. A folder that does not exist throws.
std::vector<std::string> GameLocaleCodes() {
    std::vector<std::string> codes;
    for (const auto& file : std::filesystem::directory_iterator(Engine::LocalizationSettings::DefaultStringsFolder()))
        if (file.path().extension() == ".po") codes.push_back(file.path().stem().string());
    std::sort(codes.begin(), codes.end());
    return codes;
}

std::string PathOf(const std::string& code) {
    return (std::filesystem::path(Engine::LocalizationSettings::DefaultStringsFolder()) / (code + ".po")).string();
}

struct ToolRun {
    // Stays -1 when the program could not be started, and is also -1 when a signal ended it, so
    // only a normal exit with code 0 counts as success.
    int status = -1;
    std::string output; // what it wrote to stdout and stderr
};

// Runs a program with an argument vector (no shell), its output into a file.
ToolRun RunTool(const std::vector<std::string>& arguments, const std::filesystem::path& outputFile) {
    // The pointers borrow the strings in arguments, which must outlive the spawn. The cast is
    // needed because posix_spawnp takes char* const[] although it does not change the text.
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // The argument vector has to end with a null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Comes after the file is opened as descriptor 1, since the actions run in order. The other
    // way round, stderr would be copied from the test's own stdout and miss the file.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    ToolRun run;
    // Looks the program up in PATH, and reports failure by returning an error number, so zero
    // means a child exists and must be waited for.
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        // The child has to finish before its output file is read below, or the text could be cut
        // short.
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream output(outputFile);
    std::ostringstream text;
    // With an empty file this sets the stream's fail bit, but str() still gives an empty string,
    // which is the right answer for a silent tool.
    text << output.rdbuf();
    run.output = text.str();
    return run;
}

// Indexes a file's entries by their context. emplace keeps the first of two equal keys and says so
// through its bool, so a duplicate fails the running test while the map stays usable.
std::map<std::string, Engine::PoEntry> ByKey(const PoFile& file) {
    std::map<std::string, Engine::PoEntry> entries;
    for (const auto& entry : file.Entries()) {
        EXPECT_TRUE(entries.emplace(entry.context, entry).second) << entry.context << " twice in " << file.Path();
    }
    return entries;
}

TEST(GameStringTables, ThereIsOneFileForEachLanguageOfTheGame) {
    // The list is in byte order, as GameLocaleCodes sorts it. Adding or dropping a language means
    // changing it here too.
    EXPECT_EQ(
        GameLocaleCodes(),
        (std::vector<std::string>{"af", "ar", "bg", "ca", "cs", "da", "de", "el", "en", "es", "et", "eu", "fi", "fo",
                                  "fr", "he", "hr", "hu", "id", "is", "it", "ja", "ko", "lt", "lv", "nl", "no", "pl",
                                  "pt", "ro", "ru", "sk", "sl", "sv", "th", "tr", "uk", "vi", "zh-Hans", "zh-Hant"}));
}

TEST(GameStringTables, EnglishIsItsOwnTranslation) {
    const auto file = PoFile::Read(PathOf("en"));
    ASSERT_TRUE(file.Parsed());
    ASSERT_FALSE(file.Entries().empty());
    for (const auto& entry : file.Entries()) {
        SCOPED_TRACE(entry.context);
        // English has two forms, so a plural entry must repeat its singular and its plural source
        // in that order; any other entry repeats its one source.
        if (entry.IsPlural())
            EXPECT_EQ(entry.translations, (std::vector<std::string>{entry.source, *entry.sourcePlural}));
        else
            EXPECT_EQ(entry.translations, std::vector<std::string>{entry.source});
        // Singular and plural must use the same placeholders. An entry without a plural is
        // compared with itself and passes.
        EXPECT_EQ(Engine::StringFormat::Placeholders(entry.source),
                  Engine::StringFormat::Placeholders(entry.sourcePlural.value_or(entry.source)));
    }
}

class GameStringTable : public ::testing::TestWithParam<std::string> {
  protected:
    [[nodiscard]] std::string Path() const { return PathOf(GetParam()); }
};

TEST_P(GameStringTable, IsAcceptedByMsgfmtCheck) {
    const auto folder = FreshTestFolder("msgfmt");
    // The compiled catalog is not used; the run is made for its checks and its counts. msgfmt
    // writes the statistics to stderr, which is why RunTool captures both streams.
    const auto run = RunTool({"msgfmt", "--check", "--statistics", "-o", (folder / "out.mo").string(), Path()},
                             folder / "msgfmt.txt");
    ASSERT_EQ(run.status, 0) << "msgfmt (package gettext) failed or is missing:\n" << run.output;
    // The statistics mention fuzzy and untranslated messages only when there are some, so finding
    // either word means the table is incomplete.
    EXPECT_EQ(run.output.find("fuzzy"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("untranslated"), std::string::npos) << run.output;
}

TEST_P(GameStringTable, HeaderNamesItsLanguageAndItsPluralForms) {
    const auto file = PoFile::Read(Path());
    ASSERT_TRUE(file.Parsed()) << ::testing::PrintToString(file.Problems());
    EXPECT_TRUE(file.Problems().empty()) << ::testing::PrintToString(file.Problems());
    std::string language = GetParam();
    // Locale names in PO headers use an underscore where the file names have a hyphen: zh-Hans.po
    // must say zh_Hans.
    std::replace(language.begin(), language.end(), '-', '_');
    EXPECT_EQ(file.HeaderField("Language"), language);
    // PluralFormCount is optional, and an empty optional equals no number, so a file without a
    // usable Plural-Forms header fails here as well.
    EXPECT_EQ(file.PluralFormCount(), Engine::PluralRule(GetParam()).FormCount()) << file.HeaderField("Plural-Forms");
    EXPECT_NE(file.HeaderField("Content-Type").find("charset=UTF-8"), std::string::npos);
}

TEST_P(GameStringTable, TranslatesEveryEnglishEntryAndNothingElse) {
    const auto english = ByKey(PoFile::Read(PathOf("en")));
    const auto file = PoFile::Read(Path());
    const auto translated = ByKey(file);
    const int forms = Engine::PluralRule(GetParam()).FormCount();
    for (const auto& [key, source] : english) {
        SCOPED_TRACE(key);
        const auto found = translated.find(key);
        // Ends the test at the first missing key, because found is dereferenced on the next line.
        ASSERT_NE(found, translated.end()) << "missing";
        const auto& entry = found->second;
        // Entries are matched by context, so one whose English text was reworded is still found.
        // Comparing the sources is what exposes a translation of the old wording.
        EXPECT_EQ(entry.source, source.source) << "translates an older English text";
        EXPECT_EQ(entry.sourcePlural, source.sourcePlural);
        EXPECT_TRUE(entry.IsTranslated()) << "untranslated or fuzzy (gettext would drop it)";
        if (entry.IsPlural()) {
            EXPECT_EQ(static_cast<int>(entry.translations.size()), forms);
        }
    }
    // The loop above sees only English keys; this one goes the other way and finds entries that
    // English no longer has.
    for (const auto& [key, entry] : translated)
        EXPECT_TRUE(english.count(key)) << key << " is not an English entry";
}

// A merge against a table whose English text changed, done with the English file as the
// reference instead of the template, leaves the old translation behind as an obsolete
// entry and the new English text in its place, unmarked. The game would show that
// English as the translation; the template merge (Content/Strings/README.md) marks the
// entry fuzzy instead, which the checks above report.
TEST_P(GameStringTable, HoldsNoTranslationAMergeLeftBehind) {
    const auto folder = FreshTestFolder("msgattrib");
    // Prints just the obsolete entries, the ones a PO file keeps commented out behind "#~".
    // Without wrapping, each field keeps to its own line for the search below.
    const auto run = RunTool({"msgattrib", "--only-obsolete", "--no-wrap", Path()}, folder / "obsolete.txt");
    ASSERT_EQ(run.status, 0) << "msgattrib (package gettext) failed or is missing:\n" << run.output;
    EXPECT_EQ(run.output.find("#~ msgctxt"), std::string::npos)
        << "obsolete entries: bring them back with the template, not with en.po:\n"
        << run.output;
}

TEST_P(GameStringTable, KeepsTheEnglishPlaceholdersInEveryForm) {
    const auto file = PoFile::Read(Path());
    for (const auto& entry : file.Entries()) {
        // The plural source sets the expectation when there is one, and every form is held to it.
        // With "{0} coins" as the source, even the form for one coin has to contain {0}.
        const auto expected = Engine::StringFormat::Placeholders(entry.sourcePlural.value_or(entry.source));
        for (const auto& form : entry.translations)
            EXPECT_EQ(Engine::StringFormat::Placeholders(form), expected) << entry.context << ": " << form;
    }
}

// gettext itself (glibc's catalog reader) evaluates the header on a catalog of
// numbered forms, and every count must land on the form the game picks.
TEST_P(GameStringTable, PluralFormsHeaderPicksTheGamesFormForEveryCount) {
    const auto file = PoFile::Read(Path());
    // A missing count becomes 0 and is stopped by the next line, before a catalog without forms
    // could be written.
    const int forms = file.PluralFormCount().value_or(0);
    ASSERT_GT(forms, 0);
    const auto folder = FreshTestFolder("plurals");
    // Builds a catalog with one plural message whose forms are their own numbers: with three
    // forms, msgstr[2] is "2". The text gettext returns is then the index its header chose.
    std::string catalog = "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\"Plural-Forms: " +
                          file.HeaderField("Plural-Forms") + "\\n\"\n\nmsgid \"form\"\nmsgid_plural \"forms\"\n";
    for (int form = 0; form < forms; ++form)
        catalog += "msgstr[" + std::to_string(form) + "] \"" + std::to_string(form) + "\"\n";
    WriteText(folder / "forms.po", catalog);
    // gettext looks for <folder>/<language>/LC_MESSAGES/<domain>.mo, so the path has to have this
    // shape. "xx" stands for the language and matches LANGUAGE below.
    const auto messages = folder / "xx" / "LC_MESSAGES";
    std::filesystem::create_directories(messages);
    // gettext keeps loaded catalogs for the life of the process. A domain for each locale keeps
    // one table's catalog from answering for another.
    const std::string domain = "forms-" + GetParam();
    const auto run = RunTool({"msgfmt", "-o", (messages / (domain + ".mo")).string(), (folder / "forms.po").string()},
                             folder / "msgfmt.txt");
    ASSERT_EQ(run.status, 0) << run.output;

    // In the plain "C" locale gettext returns the message ids untranslated and ignores LANGUAGE,
    // so another locale has to be set first.
    ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr) << "the C.UTF-8 locale is needed to read catalogs";
    setenv("LANGUAGE", "xx", 1);
    bindtextdomain(domain.c_str(), folder.c_str());
    const Engine::PluralRule rule(GetParam());
    std::vector<unsigned long> counts;
    // 0 to 1000 goes through every pair of last two digits several times, which is what rules
    // built on n % 10 and n % 100 depend on.
    for (unsigned long count = 0; count < 1001; ++count)
        counts.push_back(count);
    // Larger counts, for endings such as 1, 11 and 21 past a thousand and for round millions.
    for (unsigned long count : {1001ul, 1011ul, 1021ul, 100000ul, 1000000ul, 1000001ul, 2000000ul})
        counts.push_back(count);
    int mismatches = 0;
    for (const unsigned long count : counts) {
        const std::string picked = dcngettext(domain.c_str(), "form", "forms", count, LC_MESSAGES);
        // Without a catalog dcngettext returns "form" or "forms", and stoi below would throw on
        // either. The catalog's own texts are digits, so this prefix means the lookup failed.
        ASSERT_NE(picked.rfind("form", 0), 0u) << "gettext did not find the catalog in " << folder;
        const int expected = rule.FormIndex(static_cast<std::int64_t>(count));
        // The counter grows only on a mismatch, because && stops before it otherwise. The first
        // five are spelled out, and the total is checked after the loop.
        if (std::stoi(picked) != expected && ++mismatches <= 5)
            ADD_FAILURE() << count << ": the header picks msgstr[" << picked << "], the game msgstr[" << expected
                          << "]";
    }
    EXPECT_EQ(mismatches, 0);
    // Environment and locale belong to the whole process, so both are put back for the tests that
    // follow.
    unsetenv("LANGUAGE");
    std::setlocale(LC_ALL, "C");
}

// Test names may hold only letters, digits and underscores, so zh-Hans runs as zh_Hans.
INSTANTIATE_TEST_SUITE_P(Files, GameStringTable, ::testing::ValuesIn(GameLocaleCodes()), [](const auto& info) {
    std::string name = info.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

// A thing the stories name in several texts keeps one name in a language, so a child
// reads the forest of the story and of the map as one place.
struct OneWord {
    const char* language;
    // Searched for as written, letter case included, anywhere in the English source.
    const char* english;
    const char* word;
};

class OneWordForOneThing : public ::testing::TestWithParam<OneWord> {};

TEST_P(OneWordForOneThing, EveryTextNamingItUsesTheSameWord) {
    const auto file = PoFile::Read(PathOf(GetParam().language));
    ASSERT_TRUE(file.Parsed());
    int naming = 0;
    for (const auto& entry : file.Entries()) {
        // Decides by the singular source and looks at the first form alone. Entries without
        // translations are passed over, as they have no front() to read.
        if (entry.source.find(GetParam().english) == std::string::npos || entry.translations.empty()) continue;
        ++naming;
        EXPECT_NE(entry.translations.front().find(GetParam().word), std::string::npos)
            << entry.context << ": " << entry.translations.front();
    }
    // A single text would agree with itself, so at least two must name the thing for the check to
    // mean something.
    EXPECT_GT(naming, 1) << "no text names " << GetParam().english;
}

INSTANTIATE_TEST_SUITE_P(Words, OneWordForOneThing,
                         ::testing::Values(OneWord{"ar", "eucalyptus", "الأوكالبتوس"},
                                           OneWord{"he", "eucalyptus", "אקליפטוס"}),
                         [](const auto& info) { return std::string(info.param.language); });

} // namespace
} // namespace Hollowpine::Tests
