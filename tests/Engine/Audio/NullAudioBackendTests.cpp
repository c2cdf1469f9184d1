/*
 * Checks the audio backend that plays into nothing but keeps time like a real one. Play() hands
 * out a voice and records the call; Update() moves the voices on by the seconds it is given, so
 * tests decide how fast sounds end. The record of plays outlives the voices, while IsPlaying(),
 * Gain() and PlayingCount() tell of those still running. The later tests load files, where the
 * backend reads a clip's length but holds no samples.
 */
#include "Engine/Audio/NullAudioBackend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AudioTestSupport.h"

namespace Engine {
namespace {

using AudioTests::LogRecorder;
using AudioTests::RenderedSound;

TEST(NullAudioBackend, RecordsEveryPlayWithClipGainAndLoop) {
    NullAudioBackend backend;
    const auto tap = AudioClip::CreateNull("ui_tap", 0.06);
    const auto music = AudioClip::CreateNull("music", 30.0);
    const VoiceId first = backend.Play(tap, 0.5f, false);
    const VoiceId second = backend.Play(music, 0.25f, true);
    // Zero is what a refused play returns, so a real voice must differ from it.
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    ASSERT_EQ(backend.Played().size(), 2u);
    EXPECT_EQ(backend.Played()[0].clip, tap);
    EXPECT_FLOAT_EQ(backend.Played()[0].gain, 0.5f);
    EXPECT_FALSE(backend.Played()[0].loop);
    EXPECT_EQ(backend.Played()[0].voice, first);
    EXPECT_EQ(backend.Played()[1].clip, music);
    EXPECT_FLOAT_EQ(backend.Played()[1].gain, 0.25f);
    EXPECT_TRUE(backend.Played()[1].loop);
    EXPECT_EQ(backend.PlayingCount(), 2u);
}

TEST(NullAudioBackend, GainIsClampedToTheUnitRange) {
    NullAudioBackend backend;
    const auto clip = AudioClip::CreateNull("clip", 1.0);
    backend.Play(clip, 3.0f, false);
    // Played()[1] shows the gain after clamping: -1 becomes 0, and the voice still starts.
    const VoiceId quiet = backend.Play(clip, -1.0f, false);
    EXPECT_FLOAT_EQ(backend.Played()[0].gain, 1.0f);
    EXPECT_FLOAT_EQ(backend.Played()[1].gain, 0.0f);
    // A voice that started silent can be raised later, so a gain of zero doesn't end it.
    backend.SetGain(quiet, 0.3f);
    EXPECT_FLOAT_EQ(backend.Gain(quiet).value_or(-1.0f), 0.3f);
}

TEST(NullAudioBackend, EmptyClipDoesNotPlay) {
    NullAudioBackend backend;
    // A null clip is refused with voice 0, leaves no record, and 0 itself is not a playing voice.
    EXPECT_EQ(backend.Play(nullptr, 1.0f, false), 0u);
    EXPECT_TRUE(backend.Played().empty());
    EXPECT_FALSE(backend.IsPlaying(0));
}

TEST(NullAudioBackend, VoiceEndsOnceItsClipsLengthHasPassed) {
    NullAudioBackend backend;
    const VoiceId voice = backend.Play(AudioClip::CreateNull("coin", 0.5), 1.0f, false);
    backend.Update(0.3);
    EXPECT_TRUE(backend.IsPlaying(voice));
    // 0.3 s + 0.3 s = 0.6 s, past the clip's 0.5 s; the ended voice then has no gain to report.
    backend.Update(0.3);
    EXPECT_FALSE(backend.IsPlaying(voice));
    EXPECT_FALSE(backend.Gain(voice).has_value());
    // The record stays for assertions after the sound ended.
    EXPECT_EQ(backend.Played().size(), 1u);
}

TEST(NullAudioBackend, LoopingVoiceOutlastsItsClip) {
    NullAudioBackend backend;
    const VoiceId voice = backend.Play(AudioClip::CreateNull("music", 0.5), 1.0f, true);
    // 2.5 s in all, five times the clip's length.
    for (int frame = 0; frame < 10; ++frame) backend.Update(0.25);
    EXPECT_TRUE(backend.IsPlaying(voice));
    backend.Stop(voice);
    EXPECT_FALSE(backend.IsPlaying(voice));
}

TEST(NullAudioBackend, PausedVoicesKeepTheirPlace) {
    NullAudioBackend backend;
    const VoiceId voice = backend.Play(AudioClip::CreateNull("correct", 0.5), 1.0f, false);
    backend.Update(0.4);
    backend.SetPaused(true);
    // None of these 10 s count for the voice, which stays at 0.4 s of its 0.5 s.
    backend.Update(10.0);
    EXPECT_TRUE(backend.IsPlaying(voice));
    backend.SetPaused(false);
    backend.Update(0.05);
    EXPECT_TRUE(backend.IsPlaying(voice));
    // 0.4 + 0.05 + 0.05 reaches the 0.5 s length, and a voice ends on reaching it, not just on
    // passing it.
    backend.Update(0.05);
    EXPECT_FALSE(backend.IsPlaying(voice));
}

TEST(NullAudioBackend, StopLeavesOtherVoicesPlaying) {
    NullAudioBackend backend;
    const auto clip = AudioClip::CreateNull("clip", 1.0);
    const VoiceId a = backend.Play(clip, 1.0f, false);
    const VoiceId b = backend.Play(clip, 1.0f, false);
    backend.Stop(a);
    backend.Stop(12345); // unknown voices are ignored
    EXPECT_FALSE(backend.IsPlaying(a));
    EXPECT_TRUE(backend.IsPlaying(b));
}

// Like a sound device, the null backend streams one clip at a time.
TEST(NullAudioBackend, AStreamTakesThePlaceOfTheStreamThatPlays) {
    NullAudioBackend backend;
    const auto title = AudioClip::CreateStreamed("title_theme", 32.0, "title_theme.ogg");
    const auto map = AudioClip::CreateStreamed("map_theme", 36.0, "map_theme.ogg");
    const auto tap = AudioClip::CreateNull("ui_tap", 0.06);
    // No Update() runs in this test, so a voice that stops was replaced and didn't run out of
    // time.
    const VoiceId sound = backend.Play(tap, 1.0f, true);
    const VoiceId first = backend.Play(title, 1.0f, true);
    EXPECT_TRUE(backend.IsPlaying(first));
    const VoiceId second = backend.Play(map, 0.5f, true);
    EXPECT_FALSE(backend.IsPlaying(first));
    EXPECT_TRUE(backend.IsPlaying(second));
    EXPECT_TRUE(backend.IsPlaying(sound)) << "decoded clips play beside the stream";
    // The looping tap and the second stream; the first stream no longer counts.
    EXPECT_EQ(backend.PlayingCount(), 2u);
    EXPECT_EQ(backend.Played().size(), 3u) << "the replaced stream is still on record";
    // A decoded clip started later leaves the stream alone.
    const VoiceId another = backend.Play(tap, 1.0f, false);
    EXPECT_TRUE(backend.IsPlaying(another));
    EXPECT_TRUE(backend.IsPlaying(second));
}

TEST(NullAudioBackend, LoadStreamedClipReadsTheLengthAndKeepsThePath) {
    const std::string path = AudioTests::RenderedMusic("level_theme.ogg");
    NullAudioBackend backend;
    // The same file is loaded both ways, so the lengths can be compared and the stream path must
    // be set on the streamed clip alone.
    const auto decoded = backend.LoadClip(path);
    const auto streamed = backend.LoadStreamedClip(path);
    ASSERT_TRUE(decoded && streamed);
    EXPECT_FALSE(decoded->IsStreamed());
    EXPECT_TRUE(decoded->StreamPath().empty());
    EXPECT_TRUE(streamed->IsStreamed());
    EXPECT_EQ(streamed->StreamPath(), path);
    EXPECT_EQ(streamed->Name(), "level_theme");
    EXPECT_EQ(streamed->Chunk(), nullptr);
    EXPECT_GT(streamed->Length(), 10.0);
    EXPECT_DOUBLE_EQ(streamed->Length(), decoded->Length());
    // Recording starts after the two good loads, so the single error belongs to the missing file.
    LogRecorder log;
    EXPECT_EQ(backend.LoadStreamedClip(AudioTests::RenderedMusic("no_such_theme.ogg")), nullptr);
    EXPECT_EQ(log.At(LogLevel::Error).size(), 1u);
}

// The parameter serves twice: as the file name without its extension and as the name the clip must
// carry.
class GeneratedSound : public ::testing::TestWithParam<const char*> {};

// The game's sounds stay short: under two seconds each, ring-out included.
TEST_P(GeneratedSound, LoadsWithItsNameAndAShortLength) {
    NullAudioBackend backend;
    const auto clip = backend.LoadClip(RenderedSound(std::string(GetParam()) + ".ogg"));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), GetParam());
    EXPECT_EQ(clip->Chunk(), nullptr);
    EXPECT_GT(clip->Length(), 0.1);
    EXPECT_LT(clip->Length(), 2.0);
}

// The last argument names each case after its sound, so a failure shows which file is at fault.
INSTANTIATE_TEST_SUITE_P(RenderedAudio, GeneratedSound,
                         ::testing::Values("ui_tap", "correct", "wrong", "digit", "coin"),
                         [](const auto& info) { return std::string(info.param); });

TEST(NullAudioBackend, LoadClipReadsTheExactLengthOfAWav) {
    // 15215 samples at 22050 Hz last about 0.69 s. One sample is about 4.5e-5 s, so the 1e-6
    // tolerance below catches a length that is off by a single sample.
    const auto path = AudioTests::MakeWavTone("hollowpine-null-audio-test.wav", 15215);
    if (path.empty()) GTEST_SKIP() << "sox cannot write WAV here";
    NullAudioBackend backend;
    const auto clip = backend.LoadClip(path);
    // Removed before the checks, so a failing assertion doesn't leave the file behind.
    std::filesystem::remove(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Length(), 15215.0 / 22050.0, 1e-6);
}

TEST(NullAudioBackend, LoadClipReadsTheLengthOfAnOgg) {
    const auto path = AudioTests::MakeOggTone("hollowpine-null-audio-test.ogg");
    if (path.empty()) GTEST_SKIP() << "sox cannot write OGG here";
    NullAudioBackend backend;
    // A length of zero comes with a warning for files that can't be read, so an empty log shows
    // the OGG was understood.
    LogRecorder log;
    const auto clip = backend.LoadClip(path);
    std::filesystem::remove(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->Length(), 0.2, 1e-3);
    EXPECT_TRUE(log.At(LogLevel::Warning).empty());
}

TEST(NullAudioBackend, LoadClipOfAnUnknownFormatHasLengthZeroAndWarns) {
    const auto path = (std::filesystem::temp_directory_path() / "hollowpine-not-a-sound.wav").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load.
    std::ofstream(path) << "not a sound at all";
    NullAudioBackend backend;
    LogRecorder log;
    const auto clip = backend.LoadClip(path);
    std::filesystem::remove(path);
    // A file that exists but can't be understood still gives a clip, of length 0 and with a
    // warning; a missing file gives null and an error.
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Length(), 0.0);
    EXPECT_EQ(log.At(LogLevel::Warning).size(), 1u);
}

TEST(NullAudioBackend, LoadClipOfAMissingFileLogsAnErrorAndGivesNothing) {
    NullAudioBackend backend;
    LogRecorder log;
    EXPECT_EQ(backend.LoadClip(RenderedSound("no_such_sound.wav")), nullptr);
    ASSERT_EQ(log.At(LogLevel::Error).size(), 1u);
    // The message has to name the file, so that the log tells which sound is missing.
    EXPECT_NE(log.At(LogLevel::Error)[0].message.find("no_such_sound.wav"), std::string::npos);
}

} // namespace
} // namespace Engine
