/*
 * Checks how PoFile::Read turns a PO file on disk into header fields, entries and a list of
 * problems. Apart from the missing-file test, a test writes its input into the fixture's folder,
 * reads it back through the path and inspects the result. Bad input is expected to come back as
 * Parsed() being false with problems to read, not as an exception. The malformed bodies share one
 * parameterised test, so a new kind of breakage needs just another BrokenCase.
 */
#include "Engine/Localization/PoFile.h"
#include "tests/Engine/Localization/LocalizationTestSupport.h"

#include <gtest/gtest.h>

namespace Hollowpine::Tests {
namespace {

using Engine::PoFile;

class PoFileTest : public LocalizationTest {
  protected:
    // GoogleTest builds a new fixture object for each test, so this initialiser runs again for
    // every one of them, before SetUp.
    std::filesystem::path folder = FreshTestFolder("po");
};

TEST_F(PoFileTest, ReadsTheHeaderAndEveryMessageButTheObsoleteOnes) {
    WriteText(folder / "cs.po",
              PoHeader("cs", "nplurals=3; plural=(n == 1) ? 0 : (n >= 2 && n <= 4) ? 1 : 2;") +
                  "# unchecked\n#. for translators\nmsgctxt \"Menu.Play\"\nmsgid \"Play\"\nmsgstr \"Hrát\"\n\n"
                  "#, fuzzy\nmsgctxt \"Menu.Back\"\nmsgid \"Back\"\nmsgstr \"Zpět\"\n\n"
                  "msgctxt \"Coins.Count\"\nmsgid \"{0} coin\"\nmsgid_plural \"{0} coins\"\n"
                  "msgstr[0] \"{0} mince\"\nmsgstr[1] \"{0} mince\"\nmsgstr[2] \"{0} mincí\"\n\n"
                  "#~ msgctxt \"Menu.Old\"\n#~ msgid \"Old\"\n#~ msgstr \"Starý\"\n");
    const auto file = PoFile::Read((folder / "cs.po").string());
    // Streams the reader's problems into the failure message, so a failed parse shows its cause.
    ASSERT_TRUE(file.Parsed()) << ::testing::PrintToString(file.Problems());
    EXPECT_EQ(file.HeaderField("Language"), "cs");
    EXPECT_EQ(file.PluralFormCount(), 3);
    EXPECT_EQ(file.HeaderField("Last-Translator"), "");
    // The file holds four blocks, but the one behind "#~" is obsolete and does not count. This is
    // an ASSERT because the lines below index entries 0 to 2.
    ASSERT_EQ(file.Entries().size(), 3u);

    const auto& play = file.Entries()[0];
    EXPECT_EQ(play.context, "Menu.Play");
    EXPECT_EQ(play.source, "Play");
    EXPECT_EQ(play.translations, std::vector<std::string>{"Hrát"});
    EXPECT_TRUE(play.HasComment("unchecked"));
    EXPECT_FALSE(play.HasComment("for translators")) << "extracted comments are not the translator's";
    EXPECT_TRUE(play.IsTranslated());

    EXPECT_TRUE(file.Entries()[1].fuzzy);
    // The entry does have the text "Zpět"; the fuzzy flag alone makes it count as untranslated.
    EXPECT_FALSE(file.Entries()[1].IsTranslated());

    const auto& coins = file.Entries()[2];
    EXPECT_TRUE(coins.IsPlural());
    EXPECT_EQ(coins.sourcePlural, "{0} coins");
    EXPECT_EQ(coins.translations, (std::vector<std::string>{"{0} mince", "{0} mince", "{0} mincí"}));
}

// A plural entry counts as translated when no form is empty: here msgstr[0] has text, but the
// empty msgstr[1] is enough to fail the whole entry.
TEST_F(PoFileTest, AnEmptyFormIsUntranslated) {
    WriteText(folder / "de.po", PoHeader("de", "nplurals=2; plural=(n != 1);") +
                                    "msgctxt \"Coins.Count\"\nmsgid \"{0} coin\"\nmsgid_plural \"{0} coins\"\n"
                                    "msgstr[0] \"{0} Münze\"\nmsgstr[1] \"\"\n");
    const auto file = PoFile::Read((folder / "de.po").string());
    ASSERT_EQ(file.Entries().size(), 1u);
    EXPECT_FALSE(file.Entries()[0].IsTranslated());
}

struct BrokenCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    // Appended to a well-formed header, which leaves the body as the reason the parse fails.
    const char* body;
};

class PoFileBrokenTest : public PoFileTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(PoFileBrokenTest, DoesNotParseAndNamesTheFileAndLine) {
    WriteText(folder / "xx.po", PoHeader("xx", "nplurals=2; plural=(n != 1);") + GetParam().body);
    const auto path = (folder / "xx.po").string();
    const auto file = PoFile::Read(path);
    EXPECT_FALSE(file.Parsed());
    ASSERT_FALSE(file.Problems().empty());
    // rfind with start position 0 can match at the very beginning and nowhere else, so this is a
    // "starts with path and colon" check.
    EXPECT_EQ(file.Problems()[0].rfind(path + ":", 0), 0u) << file.Problems()[0];
}

INSTANTIATE_TEST_SUITE_P(Files, PoFileBrokenTest,
                         ::testing::Values(BrokenCase{"UnclosedQuote", "msgid \"Play\"\nmsgstr \"Hrát\n"},
                                           BrokenCase{"KeywordMisspelt", "msgid \"Play\"\nmsgtsr \"Hrát\"\n"},
                                           BrokenCase{"TwiceTheSameEntry",
                                                      "msgid \"Play\"\nmsgstr \"a\"\n\nmsgid \"Play\"\nmsgstr \"b\"\n"},
                                           BrokenCase{"StrayText", "this is not a PO file\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PoFileTest, AMissingFileIsNotParsed) {
    const auto file = PoFile::Read((folder / "none.po").string());
    EXPECT_FALSE(file.Parsed());
    EXPECT_TRUE(file.Entries().empty());
    // Exactly one problem is expected, and the ASSERT guards the index below.
    ASSERT_EQ(file.Problems().size(), 1u);
    EXPECT_NE(file.Problems()[0].find("none.po"), std::string::npos);
}

TEST_F(PoFileTest, BinaryGarbageIsNotParsedAndDoesNotCrash) {
    std::string garbage = "msgid \"";
    // The counter is an int because an unsigned char would wrap from 255 to 0 and loop forever.
    // The bytes include a newline (10) ahead of the quote (34), so the string opened by msgid is
    // still open when its line ends.
    for (int byte = 0; byte < 256; ++byte)
        garbage += static_cast<char>(byte);
    WriteText(folder / "bin.po", garbage);
    const auto file = PoFile::Read((folder / "bin.po").string());
    EXPECT_FALSE(file.Parsed());
}

} // namespace
} // namespace Hollowpine::Tests
