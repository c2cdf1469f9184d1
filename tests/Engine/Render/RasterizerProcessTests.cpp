/*
 * Checks that SVG pictures rasterized through a separate program come out as librsvg draws them in
 * process, and that the program's lifetime follows the rules. Each test writes its picture to a
 * file, hands the path to a fresh RasterizerProcess, and reads Starts(), Running() and GaveUp() to
 * see what happened behind the answer. Failures are provoked by killing the program, or by
 * pointing HP_RASTERIZER at a missing one or at a shell script. That variable belongs to the whole
 * test program, so a test that changes it has to put it back.
 */
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Engine/Render/RasterizerProcess.h"
#include "tests/Engine/Render/RenderTestSupport.h"
#include "tools/rasterizer/RsvgRenderer.h"

namespace Engine {
namespace {

// A picture file of its own for each test program, since the programs run side by side.
std::string WriteSvg(const std::string& name, const std::string& svg) {
    // The process id separates programs running side by side, but not calls within one: a repeated
    // name overwrites the earlier file.
    const auto path = Testing::TestDataDir() / (name + '-' + std::to_string(getpid()) + ".svg");
    // The temporary stream is closed at the end of this statement, so the text is written out
    // before another process is given the path.
    std::ofstream(path) << svg;
    return path.string();
}

// The name becomes both part of the file name and the test's suffix, so it must be unique in the
// table and made of letters, digits or underscores.
struct DrawCase {
    const char* name;
    const char* svg;
    int width;
    int height;
};

// Soft edges and half-transparent fills are where premultiplied and straight alpha part.
const DrawCase DrawCases[] = {
    {"OpaqueHalves",
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="5" height="10" fill="#c03020"/>)svg"
     R"svg(<rect x="5" width="5" height="10" fill="#2040c0"/></svg>)svg",
     64, 64},
    {"SoftCircleOverNothing",
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><circle cx="5" cy="5" r="4.3" fill="#3a7d44" )svg"
     R"svg(fill-opacity="0.6"/></svg>)svg",
     37, 23},
    {"GradientWiderThanTall",
     R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="10"><defs><linearGradient id="g">)svg"
     R"svg(<stop offset="0" stop-color="#ffcc00" stop-opacity="0"/><stop offset="1" stop-color="#ff6600"/>)svg"
     R"svg(</linearGradient></defs><rect width="40" height="10" rx="4" fill="url(#g)"/></svg>)svg",
     200, 50},
};

class RasterizerProcessDraws : public testing::TestWithParam<DrawCase> {};

// Both sides draw the same file at the same size and must agree exactly, without a tolerance, so
// no reference pictures need to be stored.
TEST_P(RasterizerProcessDraws, ThePixelsLibrsvgDrawsInProcess) {
    const DrawCase& drawCase = GetParam();
    const std::string path = WriteSvg(drawCase.name, drawCase.svg);
    RasterizerProcess process;
    std::string error;
    const auto fromProgram = process.Rasterize(path, drawCase.width, drawCase.height, &error);
    ASSERT_TRUE(fromProgram) << error;
    const auto inProcess = RsvgRenderer::Render(path, drawCase.width, drawCase.height, &error);
    ASSERT_TRUE(inProcess) << error;
    EXPECT_EQ(*fromProgram, *inProcess);
}

INSTANTIATE_TEST_SUITE_P(Pictures, RasterizerProcessDraws, testing::ValuesIn(DrawCases),
                         [](const testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

TEST(RasterizerProcess, AnswersTheDeclaredSizeLikeLibrsvg) {
    RasterizerProcess process;
    const std::string sized = WriteSvg("Sized", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="120.5" height="33"/>)svg");
    const std::string viewBox = WriteSvg("ViewBox", R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 7 3"/>)svg");
    const std::string neither = WriteSvg("Neither", R"svg(<svg xmlns="http://www.w3.org/2000/svg"/>)svg");
    for (const std::string& path : {sized, viewBox}) {
        SCOPED_TRACE(path);
        const auto answer = process.DeclaredSize(path);
        const auto expected = RsvgRenderer::DeclaredSize(path);
        // Both results are dereferenced below, so an empty one has to end the test here.
        ASSERT_TRUE(answer && expected);
        EXPECT_EQ(answer->x, expected->first);
        EXPECT_EQ(answer->y, expected->second);
    }
    const auto none = process.DeclaredSize(neither);
    // A picture without width, height or viewBox still gets an answer, with a width of 0; an empty
    // result is kept for pictures that cannot be read.
    ASSERT_TRUE(none);
    EXPECT_EQ(none->x, 0.0f);
    EXPECT_EQ(process.Starts(), 1) << "one program answers every request";
}

TEST(RasterizerProcess, PassesOnWhyAPictureCannotBeDrawn) {
    RasterizerProcess process;
    // The text stops inside a tag, so the file exists but is not well-formed XML; the second path
    // names a file that is not there.
    const std::string broken = WriteSvg("Broken", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect");
    for (const std::string& path : {broken, (Testing::TestDataDir() / "no-such-picture.svg").string()}) {
        SCOPED_TRACE(path);
        std::string error;
        EXPECT_FALSE(process.Rasterize(path, 8, 8, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(process.DeclaredSize(path, &error));
    }
    // A refused picture is an answer, not a failure of the program.
    EXPECT_TRUE(process.Running());
    EXPECT_EQ(process.Starts(), 1);
}

TEST(RasterizerProcess, StartsAgainWhenTheProgramWasKilled) {
    const std::string path = WriteSvg("Killed", DrawCases[0].svg);
    RasterizerProcess process;
    const auto before = process.Rasterize(path, 16, 16);
    ASSERT_TRUE(before);
    // Guards the kill below: ProcessId() is -1 when nothing runs, and kill(-1, ...) would signal
    // every process this user may signal.
    ASSERT_GT(process.ProcessId(), 0);
    ASSERT_EQ(kill(process.ProcessId(), SIGKILL), 0);
    std::string error;
    // Nobody tells the object about the kill, so this one request has to notice the loss, start a
    // second program and still return the picture.
    const auto after = process.Rasterize(path, 16, 16, &error);
    ASSERT_TRUE(after) << error;
    EXPECT_EQ(*after, *before);
    EXPECT_EQ(process.Starts(), 2);
}

TEST(RasterizerProcess, ClosesOnlyOnceIdleLongEnough) {
    const std::string path = WriteSvg("Idle", DrawCases[0].svg);
    RasterizerProcess process;
    ASSERT_TRUE(process.Rasterize(path, 4, 4));
    process.CloseIfIdle(std::chrono::hours(1));
    EXPECT_TRUE(process.Running());
    // A still screen sleeps until then instead of asking every second.
    EXPECT_GT(process.SecondsUntilIdle(std::chrono::hours(1)), 3500.0);
    // The answer is the hour less the time since the last request; the lower bound of 3500 leaves
    // a slow machine 100 seconds.
    EXPECT_LE(process.SecondsUntilIdle(std::chrono::hours(1)), 3600.0);
    EXPECT_EQ(process.SecondsUntilIdle(std::chrono::seconds(0)), 0.0);
    process.CloseIfIdle(std::chrono::seconds(0));
    EXPECT_FALSE(process.Running());
    EXPECT_EQ(process.ProcessId(), -1);
    // Zero means either that closing is due or that nothing runs, so only Running() tells the two
    // apart.
    EXPECT_EQ(process.SecondsUntilIdle(std::chrono::hours(1)), 0.0) << "nothing runs to close";
    // The next picture starts a new one.
    EXPECT_TRUE(process.Rasterize(path, 4, 4));
    EXPECT_EQ(process.Starts(), 2);
}

TEST(RasterizerProcess, RefusesRequestsItCannotSend) {
    RasterizerProcess process;
    std::string error;
    // Requests are read line by line, as the scripts below do, so a line break in a path would cut
    // the request in two.
    EXPECT_FALSE(process.Rasterize("two\nlines.svg", 4, 4, &error));
    EXPECT_FALSE(error.empty());
    // The file is real, which leaves the zero width as the reason for the refusal. The error text
    // is not checked again, as it may still hold the previous message.
    EXPECT_FALSE(process.Rasterize(WriteSvg("Empty", DrawCases[0].svg), 0, 4, &error));
    EXPECT_EQ(process.Starts(), 0) << "nothing worth a program was asked";
}

TEST(RasterizerProcess, SaysSoWhenTheProgramIsMissing) {
    const char* before = std::getenv("HP_RASTERIZER");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    setenv("HP_RASTERIZER", (Testing::TestDataDir() / "no-such-program").c_str(), 1);
    EXPECT_FALSE(RasterizerProcess::ProgramPath());
    RasterizerProcess process;
    std::string error;
    // The checks here are EXPECT, not ASSERT: a failed ASSERT would return before the variable is
    // restored below.
    EXPECT_FALSE(process.Rasterize(WriteSvg("Missing", DrawCases[0].svg), 4, 4, &error));
    EXPECT_NE(error.find("not installed"), std::string::npos) << error;
    if (saved) setenv("HP_RASTERIZER", saved->c_str(), 1);
    else unsetenv("HP_RASTERIZER");
}

// Programs that never finish an answer: silent, or a byte now and then.
struct HungCase {
    const char* name;
    const char* script;
};

class RasterizerProcessHung : public testing::TestWithParam<HungCase> {};

TEST_P(RasterizerProcessHung, IsGivenUpForTheRestOfTheRun) {
    // Must outlive the requests below, since its destructor puts the previous program back.
    const Testing::ProgramChoice hanging(Testing::WriteProgram(std::string("hung-") + GetParam().name, GetParam().script));
    const std::string path = WriteSvg("Hung", DrawCases[0].svg);
    RasterizerProcess process;
    process.SetAnswerTimeout(std::chrono::milliseconds(500));
    std::string error;
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_FALSE(process.Rasterize(path, 8, 8, &error));
    // Half a second is allowed for the answer; the rest of the three seconds is slack for starting
    // and stopping the program.
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(3)) << "waited past the answer time";
    EXPECT_TRUE(process.GaveUp()) << error;
    EXPECT_FALSE(process.Running()) << "the hung program is stopped";
    EXPECT_FALSE(process.DeclaredSize(path, &error));
    // Another size than the first request, so the refusal covers the program as a whole and not
    // just the picture that hung.
    EXPECT_FALSE(process.Rasterize(path, 9, 9, &error));
    EXPECT_EQ(process.Starts(), 1) << "neither tried again nor started anew";
}

// The trickling scripts send a byte about every 0.1 s, so a limit restarted by each byte would
// never run out within 500 ms; the time must cover the whole answer. In the last case the header
// is complete and matches the 8 x 8 request, but even one byte per pixel would take over six
// seconds.
INSTANTIATE_TEST_SUITE_P(Programs, RasterizerProcessHung,
                         testing::Values(HungCase{"SaysNothing", "exec cat > /dev/null"},
                                         HungCase{"TricklesItsAnswer", "read -r l; while :; do printf x; sleep 0.1; done"},
                                         HungCase{"TricklesItsPixels",
                                                  "read -r l; printf 'pixels 8 8\\n'; while :; do printf x; sleep 0.1; done"}),
                         [](const testing::TestParamInfo<HungCase>& info) { return info.param.name; });

TEST(RasterizerProcess, EscapesTheControlBytesOfWhatItIsTold) {
    // An error line with a terminal's escape sequence, a bell, a carriage return, a C1
    // control and a byte that is not UTF-8, around a word in UTF-8 that stays.
    const Testing::ProgramChoice talking(Testing::WriteProgram(
        "escaping-rasterizer", R"(while read -r line; do printf 'error \033[2J\007gr\303\274n\r\302\233\377\n'; done)"));
    RasterizerProcess process;
    std::string error;
    EXPECT_FALSE(process.Rasterize(WriteSvg("Escaped", DrawCases[0].svg), 8, 8, &error));
    // The leading "error " and the line end are gone. Each escaped byte becomes a backslash, x and
    // two hex digits: octal 033 turns into \x1b, while the printable "[2J" after it stays. Octal
    // 302 233 is valid UTF-8 but encodes the control U+009B, so both bytes are escaped, unlike 303
    // 274, the letter ü.
    EXPECT_EQ(error, "\\x1b[2J\\x07gr\xc3\xbcn\\x0d\\xc2\\x9b\\xff");
    EXPECT_FALSE(process.GaveUp()) << "an answer, however odd, is not a hang";
}

} // namespace
} // namespace Engine
