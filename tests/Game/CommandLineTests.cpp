/*
 * Checks that ParseCommandLine turns a list of arguments into either a filled command line or an
 * error text without one. The accepting tests look into the fields of the result. The refusing
 * test is one body run over a table of bad lines, each paired with the text its error must
 * contain.
 */
#include "Game/Application/CommandLine.h"

#include <gtest/gtest.h>

using namespace Hollowpine::Game;

namespace {

TEST(CommandLineTest, ReadsFlagsAndValuesInBothSpellings) {
    auto result = ParseCommandLine({"--headless", "--frames", "600", "--data-dir=/tmp/x", "--seed", "42", "--level", "1.2"});
    ASSERT_TRUE(result.commandLine) << result.error;
    const auto& line = *result.commandLine;
    EXPECT_TRUE(line.headless);
    EXPECT_EQ(line.frames, 600);
    EXPECT_EQ(line.dataDir, "/tmp/x");
    EXPECT_EQ(line.seed, 42u);
    EXPECT_EQ(line.level, "1.2");
}

TEST(CommandLineTest, RendererIsSoftwareOrAccelerated) {
    for (const std::string kind : {"software", "accelerated"}) {
        auto result = ParseCommandLine({"--renderer", kind});
        ASSERT_TRUE(result.commandLine) << result.error;
        EXPECT_EQ(result.commandLine->renderer, kind);
    }
    // No arguments at all is a valid line too: reading through commandLine here needs the parse to
    // have succeeded.
    EXPECT_EQ(ParseCommandLine({}).commandLine->renderer, "");
}

TEST(CommandLineTest, ReadsATestersLanguage) {
    EXPECT_EQ(ParseCommandLine({"--language", "zh-Hans"}).commandLine->language, "zh-Hans");
    EXPECT_EQ(ParseCommandLine({"--language=de"}).commandLine->language, "de");
    EXPECT_EQ(ParseCommandLine({}).commandLine->language, "");
}

struct BadLine {
    std::vector<std::string> arguments;
    // Searched for inside the error, so the rest of the message can be reworded freely.
    std::string mentions;
};

class CommandLineRefusalTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(CommandLineRefusalTest, RefusesWithAMessageNamingTheProblem) {
    auto result = ParseCommandLine(GetParam().arguments);
    EXPECT_FALSE(result.commandLine);
    EXPECT_NE(result.error.find(GetParam().mentions), std::string::npos) << result.error;
}

// The rows cover an unknown flag, values that are missing, negative, not a number or not on the
// list, and a value given to a flag that takes none. "--language=" is refused just like
// "--language" with nothing after it.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLineRefusalTest,
                         ::testing::Values(BadLine{{"--bogus"}, "--bogus"}, BadLine{{"--frames"}, "--frames"},
                                           BadLine{{"--frames", "-3"}, "-3"}, BadLine{{"--frames", "ten"}, "ten"},
                                           BadLine{{"--data-dir"}, "--data-dir"}, BadLine{{"--headless=1"}, "--headless"},
                                           BadLine{{"--renderer", "vulkan"}, "vulkan"}, BadLine{{"--renderer"}, "--renderer"},
                                           BadLine{{"--language"}, "--language"}, BadLine{{"--language="}, "--language"}));

} // namespace
