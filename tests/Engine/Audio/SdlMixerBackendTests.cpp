#include "Engine/Audio/SdlMixerBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "AudioTestSupport.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioPlayback.h"
#include "Engine/Audio/NullAudioBackend.h"

namespace Engine {
namespace {

using AudioTests::RenderedMusic;
using AudioTests::RenderedSound;
using AudioTests::LogRecorder;

// Sets SDL_AUDIODRIVER for one test and puts the old value back.
class AudioDriverScope {
public:
    explicit AudioDriverScope(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverScope() {
        if (old_) {
            setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }
    AudioDriverScope(const AudioDriverScope&) = delete;
    AudioDriverScope& operator=(const AudioDriverScope&) = delete;

private:
    std::optional<std::string> old_;
};

class SdlMixerBackendTest : public ::testing::Test {
protected:
    void SetUp() override { AudioListener::SetPaused(false); }
    void TearDown() override {
        AudioListener::SetPaused(false);
        AudioDevice::Close();
    }
    // No sound card on the test machines: the dummy driver mixes into nothing.
    AudioDriverScope driver{"dummy"};
};

TEST_F(SdlMixerBackendTest, OpensWithTheDummyDriverWithoutWarnings) {
    LogRecorder log;
    IAudioBackend& backend = AudioDevice::Open();
    EXPECT_EQ(backend.Name(), "SDL2_mixer");
    EXPECT_EQ(&AudioDevice::Backend(), &backend);
    EXPECT_TRUE(log.At(LogLevel::Warning).empty());
    // Opening again keeps the open device.
    EXPECT_EQ(&AudioDevice::Open(), &backend);
}

// The decoded samples last as long as the file says: the framing read by the null backend
// and SDL2_mixer's decoder agree on the rendered sounds.
TEST_F(SdlMixerBackendTest, PlaysARenderedClipAndStopsIt) {
    const auto framed = NullAudioBackend().LoadClip(RenderedSound("coin.ogg"));
    ASSERT_NE(framed, nullptr);
    AudioDevice::Open();
    ASSERT_EQ(AudioDevice::Backend().Name(), "SDL2_mixer");
    const auto clip = AudioClip::Load(RenderedSound("coin.ogg"));
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(clip->Chunk(), nullptr);
    EXPECT_NEAR(clip->Length(), framed->Length(), 0.01);

    AudioPlayback source;
    source.SetClip(clip);
    source.SetLoop(true);
    source.SetVolume(0.5f);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    source.SetMute(true);
    AudioListener::SetPaused(true);
    AudioDevice::Update(1.0 / 60.0);
    EXPECT_TRUE(source.IsPlaying());
    AudioListener::SetPaused(false);
    source.PlayOneShot(clip);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

// A theme is decoded whole into one chunk and loops on a channel through the music group;
// pulling the group down silences it without stopping it, as the music switch does.
TEST_F(SdlMixerBackendTest, ARenderedThemeLoadsWholeAndLoopsThroughTheMusicGroup) {
    const auto framed = NullAudioBackend().LoadClip(RenderedMusic("level_theme.ogg"));
    ASSERT_NE(framed, nullptr);
    AudioDevice::Open();
    const auto theme = AudioClip::Load(RenderedMusic("level_theme.ogg"));
    ASSERT_NE(theme, nullptr);
    ASSERT_NE(theme->Chunk(), nullptr);
    EXPECT_NEAR(theme->Length(), framed->Length(), 0.01);

    AudioMixer mixer;
    mixer.AddGroup("Music", AudioMixer::MasterGroupName, -6.0f);
    mixer.ExposeVolume("Music.Volume", "Music");
    AudioPlayback music;
    music.SetClip(theme);
    music.SetLoop(true);
    music.SetOutputAudioMixerGroup(mixer.FindGroup("Music"));
    music.Play();
    ASSERT_TRUE(music.IsPlaying());
    EXPECT_NEAR(music.EffectiveGain(), 0.5f, 0.01f);
    ASSERT_TRUE(mixer.SetFloat("Music.Volume", -80.0f));
    music.Refresh();
    AudioDevice::Update(1.0 / 60.0);
    EXPECT_EQ(music.EffectiveGain(), 0.0f);
    EXPECT_TRUE(music.IsPlaying());
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
}

TEST_F(SdlMixerBackendTest, VoiceIdsOfStoppedSoundsAreNotReused) {
    AudioDevice::Open();
    auto& backend = AudioDevice::Backend();
    const auto clip = backend.LoadClip(RenderedSound("ui_tap.ogg"));
    ASSERT_NE(clip, nullptr);
    const VoiceId first = backend.Play(clip, 1.0f, true);
    ASSERT_NE(first, 0u);
    backend.Stop(first);
    const VoiceId second = backend.Play(clip, 1.0f, true);
    ASSERT_NE(second, 0u);
    EXPECT_NE(first, second);
    EXPECT_FALSE(backend.IsPlaying(first));
    EXPECT_TRUE(backend.IsPlaying(second));
    backend.Stop(second);
}

TEST_F(SdlMixerBackendTest, LoadsAnOggClip) {
    const auto path = AudioTests::MakeOggTone("hollowpine-sdl-audio-test.ogg");
    if (path.empty()) GTEST_SKIP() << "sox cannot write OGG here";
    AudioDevice::Open();
    const auto clip = AudioClip::Load(path);
    std::filesystem::remove(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_NE(clip->Chunk(), nullptr);
    EXPECT_NEAR(clip->Length(), 0.2, 0.01);
}

TEST_F(SdlMixerBackendTest, LoadOfAMissingFileLogsAnError) {
    AudioDevice::Open();
    LogRecorder log;
    EXPECT_EQ(AudioClip::Load(RenderedSound("missing.ogg")), nullptr);
    EXPECT_EQ(log.At(LogLevel::Error).size(), 1u);
}

TEST_F(SdlMixerBackendTest, WithoutADeviceTheGameRunsSilentAfterOneWarning) {
    AudioDriverScope noDevice("no-such-driver");
    LogRecorder log;
    IAudioBackend& backend = AudioDevice::Open();
    EXPECT_EQ(backend.Name(), "null");
    ASSERT_EQ(log.At(LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.At(LogLevel::Warning)[0].message.find("silent"), std::string::npos);
    EXPECT_TRUE(log.At(LogLevel::Error).empty());

    // Sounds still "play" and last as long as their clips; nothing else is logged.
    AudioPlayback source;
    const auto wrong = AudioClip::Load(RenderedSound("wrong.ogg"));
    ASSERT_NE(wrong, nullptr);
    source.PlayOneShot(wrong);
    EXPECT_TRUE(source.IsPlaying());
    AudioDevice::Update(wrong->Length() + 0.01);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(log.At(LogLevel::Warning).size(), 1u);
}

TEST_F(SdlMixerBackendTest, OnlyOneBackendIsOpenAtATime) {
    std::string error;
    auto first = SdlMixerBackend::Open(error);
    ASSERT_NE(first, nullptr) << error;
    auto second = SdlMixerBackend::Open(error);
    EXPECT_EQ(second, nullptr);
    EXPECT_FALSE(error.empty());
    first.reset();
    auto again = SdlMixerBackend::Open(error);
    EXPECT_NE(again, nullptr) << error;
}

} // namespace
} // namespace Engine
