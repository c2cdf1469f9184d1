/*
 * Plays short silent voice lines through the shared VoicePlayer on the null audio backend and
 * checks what follows from them: the music's ducking, the mouth's shapes and the requests for
 * further frames. Speak looks a line up in its language's index and starts the clip; the frames
 * run afterwards move the mouth and the ducking. Time passes only as the tests run frames, so the
 * clip and cue lengths written in SetUp decide what each check finds.
 */
#include "Engine/Audio/AudioListener.h"
#include "Engine/Audio/Decibels.h"
#include "Engine/Core/FrameRequests.h"
#include "Infrastructure/Audio/GameAudio.h"
#include "Infrastructure/Audio/MusicPlayer.h"
#include "Infrastructure/Audio/VoicePlayer.h"
#include "MusicTestSupport.h"

#include <fstream>
#include <gtest/gtest.h>

namespace Hollowpine::Infrastructure::Audio::Tests {
namespace {

using Characters::LipSync::IMouth;
using Characters::LipSync::MouthShape;
using Engine::AudioTests::LogRecorder;

// Keeps the shapes in the order they were set, so the last entry is the mouth's present shape.
// Calling back() needs at least one shape to have been shown.
class RecordingMouth final : public IMouth {
  public:
    void SetMouthShape(MouthShape shape) override { shown.push_back(shape); }
    std::vector<MouthShape> shown;
};

// A run with music and two spoken English lines: "hello" (1 s, its mouth open from 0.2 to
// 0.6 s) and "bye" (0.5 s), and a German index that lists a line whose file is gone.
class VoiceTest : public MusicTest {
  protected:
    void SetUp() override {
        // Must come first: the base creates the temporary folder and points RenderedAudio at it.
        // Its TearDown removes that folder with the voices written below.
        MusicTest::SetUp();
        const auto en = folder / "Voices" / "en";
        std::filesystem::create_directories(en);
        WriteSilentWav(en / "hello.ogg", 1.0);
        WriteSilentWav(en / "bye.ogg", 0.5);
        std::ofstream(en / "hello.cues.json") << R"({"metadata": {"duration": 1.0}, "mouthCues": [
            {"start": 0.0, "end": 0.2, "value": "X"}, {"start": 0.2, "end": 0.6, "value": "D"},
            {"start": 0.6, "end": 1.0, "value": "X"}]})";
        std::ofstream(en / "bye.cues.json") << R"({"metadata": {"duration": 0.5}, "mouthCues": []})";
        std::ofstream(en / "index.json") << R"({"voiced": true, "lines": {"hello": {}, "bye": {}}})";
        const auto de = folder / "Voices" / "de";
        std::filesystem::create_directories(de);
        std::ofstream(de / "index.json") << R"({"voiced": true, "lines": {"hello": {}}})";
        const auto fo = folder / "Voices" / "fo";
        std::filesystem::create_directories(fo);
        // A language with an index but marked as not voiced, so having an index is not enough for
        // HasVoices.
        std::ofstream(fo / "index.json") << R"({"voiced": false})";
    }
    // The level of the group used for ducking, kept apart from the music's own level; 0 dB means
    // the music is not lowered. The group must exist in the mixer, since the result of FindGroup
    // is used unchecked.
    [[nodiscard]] float DuckingDecibels() const {
        return GameAudio::Get().mixer->FindGroup(GameAudio::MusicDuckingGroupName)->VolumeDecibels();
    }
};

TEST_F(VoiceTest, TheMusicDucksWhileAVoiceSpeaksAndComesBackAfter) {
    MusicPlayer::Instance().PlayTheme("theme_a");
    app->RunFrames(2);
    ASSERT_NEAR(Gain("theme_a"), musicGroupGain, 1e-4f);
    ASSERT_TRUE(VoicePlayer::Instance().Speak("en", "hello", {}));
    // The extra 0.1 s lets the lowering finish while the 1 s line is still speaking.
    app->RunFor(VoicePlayer::DuckSeconds + 0.1);
    // Decibels add up, so their linear gains multiply: the group's -6 dB is about 0.5, and the
    // ducking scales that further.
    EXPECT_NEAR(Gain("theme_a"), musicGroupGain * Engine::Decibels::ToLinear(VoicePlayer::DuckDecibels), 1e-4f);
    EXPECT_NEAR(Gain("hello"), 1.0f, 1e-4f) << "the voice itself is not ducked";
    // Covers more than the rest of the line, then the whole release, so the music is back at its
    // old gain.
    app->RunFor(1.0 + VoicePlayer::ReleaseSeconds + 0.1);
    EXPECT_FALSE(VoicePlayer::Instance().IsSpeaking());
    EXPECT_FLOAT_EQ(DuckingDecibels(), 0.0f);
    EXPECT_NEAR(Gain("theme_a"), musicGroupGain, 1e-4f);
}

// Whether the last frame asked for another, or for a wake.
bool FrameWanted() { return Engine::FrameRequests::FrameRequested() || Engine::FrameRequests::EarliestWake(); }

// A line moves its mouth and the ducking moves the music, frame by frame; once both are
// over, a still screen must be able to sleep again, and the player asks for nothing.
TEST_F(VoiceTest, OnceALineAndTheMusicsReturnAreOverNoFrameIsAskedFor) {
    MusicPlayer::Instance().PlayTheme("theme_a");
    app->RunFrames(2);
    auto mouth = std::make_shared<RecordingMouth>();
    ASSERT_TRUE(VoicePlayer::Instance().Speak("en", "hello", mouth));
    // Falls within the open cue, which runs from 0.2 to 0.6 s.
    app->RunFor(0.3);
    EXPECT_TRUE(Engine::FrameRequests::FrameRequested()) << "the line plays: its mouth moves every frame";
    // The clock stands at about 1.3 s: the line ended some 0.3 s ago and the music is still
    // rising, so the check below needs a release longer than that.
    app->RunFor(1.0);
    ASSERT_FALSE(VoicePlayer::Instance().IsSpeaking());
    EXPECT_TRUE(Engine::FrameRequests::FrameRequested()) << "the music comes back up, frame by frame";
    app->RunFor(VoicePlayer::ReleaseSeconds);
    EXPECT_FLOAT_EQ(DuckingDecibels(), 0.0f);
    // FrameWanted tells what the last frame asked for, and the one that finished the release may
    // still have asked for another. One more frame gives a settled answer.
    app->RunFrame();
    EXPECT_FALSE(FrameWanted());
    app->RunFor(2.0);
    EXPECT_FALSE(FrameWanted());
}

// While the game is paused (it lost the focus) a line holds still: nothing moves, and
// the loop need not run until the pause ends, which comes as a window event.
TEST_F(VoiceTest, ALinePausedWithTheListenerAsksForNoFrame) {
    auto mouth = std::make_shared<RecordingMouth>();
    ASSERT_TRUE(VoicePlayer::Instance().Speak("en", "hello", mouth));
    // Lets the ducking finish first, so that after the pause only the line itself could still ask
    // for frames.
    app->RunFor(VoicePlayer::DuckSeconds + 0.1);
    Engine::AudioListener::SetPaused(true);
    app->RunFrame();
    EXPECT_FALSE(FrameWanted());
    // As long as the whole line. Were its clock still running, the line would be over by now and
    // IsSpeaking false.
    app->RunFor(1.0);
    EXPECT_FALSE(FrameWanted());
    EXPECT_TRUE(VoicePlayer::Instance().IsSpeaking()) << "a paused line goes on after the pause";
    Engine::AudioListener::SetPaused(false);
    app->RunFrame();
    EXPECT_TRUE(Engine::FrameRequests::FrameRequested());
}

TEST_F(VoiceTest, TheSoundSwitchSilencesVoicesButNotTheMusicSwitch) {
    auto& voices = VoicePlayer::Instance();
    ASSERT_TRUE(voices.Speak("en", "hello", {}));
    app->RunFrames(2);
    GameAudio::Get().musicOnOffState->SetValue(false);
    app->RunFrame();
    EXPECT_NEAR(Gain("hello"), 1.0f, 1e-4f);
    GameAudio::Get().sfxOnOffState->SetValue(false);
    app->RunFrame();
    // Exactly 0 and not -1: Gain gives -1 when the clip has no voice, so the line is muted here
    // but still playing.
    EXPECT_EQ(Gain("hello"), 0.0f);
}

TEST_F(VoiceTest, ANewLineStopsTheOneBeforeAndTheMouthFollowsTheCues) {
    auto& voices = VoicePlayer::Instance();
    auto mouth = std::make_shared<RecordingMouth>();
    ASSERT_TRUE(voices.Speak("en", "hello", mouth));
    // Inside the cue from 0.2 to 0.6 s, whose value is D.
    app->RunFor(0.4);
    EXPECT_EQ(mouth->shown.back(), MouthShape::D);
    // No frame runs between this call and the checks, so Speak itself has to stop the old clip,
    // rest its mouth and start the new one.
    ASSERT_TRUE(voices.Speak("en", "bye", {}));
    EXPECT_FALSE(Playing("hello"));
    EXPECT_TRUE(Playing("bye"));
    EXPECT_EQ(mouth->shown.back(), MouthShape::X) << "the first speaker's mouth rests when cut off";
    EXPECT_EQ(voices.CurrentLine(), "bye");
    // A line that was cut off still counts as spoken.
    EXPECT_EQ(voices.SpokenCount(), 2);
}

TEST_F(VoiceTest, AMouthGoneMidLineIsLeftAlone) {
    auto mouth = std::make_shared<RecordingMouth>();
    ASSERT_TRUE(VoicePlayer::Instance().Speak("en", "hello", mouth));
    app->RunFor(0.1);
    // Let go at 0.1 s, before the mouth's opening at 0.2 s, so later cues fall due with no mouth
    // to move. The line must still run to its end.
    mouth.reset();
    app->RunFor(1.2);
    EXPECT_FALSE(VoicePlayer::Instance().IsSpeaking());
}

TEST_F(VoiceTest, ALineWithoutVoiceIsNotHeardAndAMissingFileIsNamedOnce) {
    // Set up before the first Speak, so that the warning about the missing file is caught.
    LogRecorder log;
    auto& voices = VoicePlayer::Instance();
    EXPECT_FALSE(voices.Speak("de", "hello", {}));
    EXPECT_FALSE(voices.Speak("de", "hello", {}));
    EXPECT_FALSE(voices.Speak("fo", "hello", {})) << "a language the build did not voice";
    EXPECT_FALSE(voices.Speak("en", "unlisted", {}));
    EXPECT_FALSE(voices.HasVoices("fo"));
    EXPECT_TRUE(voices.HasVoices("en"));
    int missing = 0;
    for (const auto& line : log.At(Engine::LogLevel::Warning))
        missing += line.message.find("Voices/de/hello.ogg") != std::string::npos;
    EXPECT_EQ(missing, 1);
    EXPECT_FALSE(voices.IsSpeaking());
    // Calls that return false neither raise the count nor reach the backend.
    EXPECT_EQ(voices.SpokenCount(), 0);
    EXPECT_TRUE(backend->Played().empty());
}

} // namespace
} // namespace Hollowpine::Infrastructure::Audio::Tests
