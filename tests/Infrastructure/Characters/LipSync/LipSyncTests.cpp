/*
 * Checks how a spoken line's mouth cues are read from JSON and played onto a mouth.
 * LipSyncTimeline turns the text into timed shapes and answers which one holds at a given moment;
 * LipSyncTrack is evaluated at chosen times and passes the shape on to an IMouth, here one that
 * only records. Faulty input is expected to lose its bad cues and still yield a usable timeline,
 * with one warning that names the file. LogRecorder has to exist before the parsing whose warnings
 * are counted.
 */
#include "Infrastructure/Characters/LipSync/LipSyncTrack.h"
#include "tests/Engine/Audio/AudioTestSupport.h"

#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Hollowpine::Infrastructure::Characters::LipSync {
namespace {

using Engine::AudioTests::LogRecorder;

// Adds one per warning line that contains the text, however often it occurs in that line.
int Warnings(const LogRecorder& log, const std::string& naming) {
    int count = 0;
    for (const auto& line : log.At(Engine::LogLevel::Warning))
        count += line.message.find(naming) != std::string::npos;
    return count;
}

class RecordingMouth final : public IMouth {
  public:
    void SetMouthShape(MouthShape shape) override { shown.push_back(shape); }
    std::vector<MouthShape> shown;
};

TEST(LipSyncTrack, ALineOfRestOpenRestHoldsEachShapeFromItsCueUntilTheNext) {
    const auto timeline = LipSyncTimeline::Parse(R"({"metadata": {"duration": 0.7}, "mouthCues": [
        {"start": 0.0, "end": 0.2, "value": "X"}, {"start": 0.2, "end": 0.5, "value": "A"},
        {"start": 0.5, "end": 0.7, "value": "X"}]})",
                                                 "example");
    EXPECT_FLOAT_EQ(timeline.Duration(), 0.7f);
    RecordingMouth mouth;
    LipSyncTrack track(timeline, &mouth);
    // The samples sit on both sides of each boundary, and the last, 0.8, lies past the 0.7 s
    // duration: the mouth is already at X there, so no fourth entry appears.
    for (const float at : {0.0f, 0.1f, 0.19f, 0.2f, 0.35f, 0.49f, 0.5f, 0.69f, 0.8f})
        track.Evaluate(at);
    // Only changes reach the mouth: rest, A at 0.2, rest again at 0.5.
    EXPECT_EQ(mouth.shown, (std::vector<MouthShape>{MouthShape::X, MouthShape::A, MouthShape::X}));
    EXPECT_EQ(timeline.ShapeAt(0.19f), MouthShape::X);
    EXPECT_EQ(timeline.ShapeAt(0.2f), MouthShape::A);
    EXPECT_EQ(timeline.ShapeAt(0.5f), MouthShape::X);
}

TEST(LipSyncTrack, StoppedMidLineTheMouthRests) {
    RecordingMouth mouth;
    // One cue fills the whole second, so at 0.3 only Stop can bring the X.
    LipSyncTrack track(LipSyncTimeline(1.0f, {{0.0f, 1.0f, MouthShape::D}}), &mouth);
    track.Evaluate(0.3f);
    track.Stop();
    EXPECT_EQ(mouth.shown, (std::vector<MouthShape>{MouthShape::D, MouthShape::X}));
}

TEST(MouthShapeLetters, ReadEveryLetterAndNothingElse) {
    for (const auto shape : AllMouthShapes)
        EXPECT_EQ(ParseMouthShape(std::string(1, Letter(shape))), shape);
    // The letters are matched exactly: empty text, a letter past the last shape, lower case and
    // two letters together are each refused.
    for (const char* bad : {"", "I", "a", "AB", "x"})
        EXPECT_FALSE(ParseMouthShape(bad)) << bad;
}

struct FaultyCues {
    const char* what;
    const char* cues; // the mouthCues array
    std::vector<MouthCue> kept;
};

class FaultyCueFile : public ::testing::TestWithParam<FaultyCues> {};

TEST_P(FaultyCueFile, LeavesOutTheBadCuesWithOneWarningNamingTheFile) {
    LogRecorder log;
    // The case's text goes in unquoted, so a case can also put something other than an array
    // there, as "none" does.
    const std::string text = std::string(R"({"metadata": {"duration": 1.0}, "mouthCues": )") + GetParam().cues + "}";
    const auto timeline = LipSyncTimeline::Parse(text, "Voices/de/Shell.IntroPage1.cues.json");
    EXPECT_EQ(timeline.Cues(), GetParam().kept);
    // One warning per file, not per cue: the case with missing fields drops three entries and
    // still warns once.
    EXPECT_EQ(Warnings(log, "Voices/de/Shell.IntroPage1.cues.json"), 1);
    // Where no good cue holds, the mouth rests.
    EXPECT_EQ(timeline.ShapeAt(0.95f), MouthShape::X);
}

// A cue may start exactly where the last kept one ends: D at 0.6 follows B's end at 0.6 and stays,
// while C, starting at 0.3 inside B's 0.0 to 0.5, is dropped.
INSTANTIATE_TEST_SUITE_P(
    Faults, FaultyCueFile,
    ::testing::Values(
        FaultyCues{"ends before it starts",
                   R"([{"start": 0.0, "end": 0.3, "value": "B"}, {"start": 0.5, "end": 0.4, "value": "C"}])",
                   {{0.0f, 0.3f, MouthShape::B}}},
        FaultyCues{"starts before the one before",
                   R"([{"start": 0.4, "end": 0.6, "value": "B"}, {"start": 0.1, "end": 0.2, "value": "C"},
                       {"start": 0.6, "end": 0.8, "value": "D"}])",
                   {{0.4f, 0.6f, MouthShape::B}, {0.6f, 0.8f, MouthShape::D}}},
        FaultyCues{"overlaps the one before",
                   R"([{"start": 0.0, "end": 0.5, "value": "B"}, {"start": 0.3, "end": 0.6, "value": "C"}])",
                   {{0.0f, 0.5f, MouthShape::B}}},
        FaultyCues{"unknown shapes",
                   R"([{"start": 0.0, "end": 0.2, "value": "Q"}, {"start": 0.2, "end": 0.4, "value": "ab"},
                       {"start": 0.4, "end": 0.6, "value": "F"}])",
                   {{0.4f, 0.6f, MouthShape::F}}},
        FaultyCues{"fields missing or of the wrong kind",
                   R"([{"start": 0.0, "value": "A"}, {"start": "0.1", "end": 0.2, "value": "A"}, 7,
                       {"start": 0.2, "end": 0.3, "value": "H"}])",
                   {{0.2f, 0.3f, MouthShape::H}}},
        FaultyCues{"no list of cues", R"("none")", {}}),
    [](const auto& info) {
        std::string name;
        // Test names may not hold spaces, so "no list of cues" becomes no_list_of_cues. The cast
        // is needed because isalnum is undefined for negative char values.
        for (const char c : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(LipSyncTimeline, AMissingOrBrokenFileRestsTheMouthWithOneWarning) {
    LogRecorder log;
    EXPECT_TRUE(LipSyncTimeline::Read("/nonexistent/line.cues.json").Cues().empty());
    EXPECT_TRUE(LipSyncTimeline::Parse("{ not json", "broken.cues.json").Cues().empty());
    EXPECT_EQ(Warnings(log, "/nonexistent/line.cues.json"), 1);
    EXPECT_EQ(Warnings(log, "broken.cues.json"), 1);
}

} // namespace
} // namespace Hollowpine::Infrastructure::Characters::LipSync
