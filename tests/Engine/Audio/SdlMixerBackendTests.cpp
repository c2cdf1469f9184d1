#include "Engine/Audio/SdlMixerBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "AudioTestSupport.h"
#include "Engine/Audio/AudioPlayback.h"

namespace Engine {
namespace {

using AudioTests::ContentAudio;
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

TEST_F(SdlMixerBackendTest, PlaysAGeneratedClipAndStopsIt) {
    AudioDevice::Open();
    ASSERT_EQ(AudioDevice::Backend().Name(), "SDL2_mixer");
    const auto clip = AudioClip::Load(ContentAudio("coin.wav"));
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(clip->Chunk(), nullptr);
    EXPECT_NEAR(clip->Length(), 8600.0 / 22050.0, 0.01);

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

TEST_F(SdlMixerBackendTest, VoiceIdsOfStoppedSoundsAreNotReused) {
    AudioDevice::Open();
    auto& backend = AudioDevice::Backend();
    const auto clip = backend.LoadClip(ContentAudio("ui_tap.wav"));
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
    EXPECT_EQ(AudioClip::Load(ContentAudio("missing.wav")), nullptr);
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
    source.PlayOneShot(AudioClip::Load(ContentAudio("wrong.wav")));
    EXPECT_TRUE(source.IsPlaying());
    AudioDevice::Update(1.0);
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
