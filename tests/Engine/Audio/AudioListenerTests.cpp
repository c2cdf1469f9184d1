/*
 * Checks that the listener's pause holds all sounds in place and is passed to whichever backend is
 * in use. Time moves only through AudioDevice::Update, so clip lengths decide exactly what should
 * still be playing.
 */
#include "Engine/Audio/AudioListener.h"

#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "Engine/Audio/AudioPlayback.h"

namespace Engine {
namespace {

using AudioListenerTest = AudioTests::NullBackendTest;

TEST_F(AudioListenerTest, PausingPausesEveryPlayingSource) {
    AudioPlayback music;
    AudioPlayback effects;
    music.SetClip(AudioClip::CreateNull("music", 1.0));
    music.Play();
    effects.PlayOneShot(AudioClip::CreateNull("coin", 0.4));
    AudioDevice::Update(0.2);

    AudioListener::SetPaused(true);
    EXPECT_TRUE(AudioListener::IsPaused());
    EXPECT_TRUE(backend->IsPaused());
    // Far longer than either clip, so both would have ended if paused time counted.
    AudioDevice::Update(5.0);
    // Paused, not stopped: both still hold their place.
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(effects.IsPlaying());

    AudioListener::SetPaused(false);
    EXPECT_FALSE(backend->IsPaused());
    AudioDevice::Update(0.25);
    // 0.45 s of its 1 s have been played.
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FALSE(effects.IsPlaying()); // 0.2 + 0.25 > 0.4
}

TEST_F(AudioListenerTest, SoundsStartedWhilePausedWaitForTheResume) {
    AudioListener::SetPaused(true);
    AudioPlayback source;
    source.PlayOneShot(AudioClip::CreateNull("tap", 0.1));
    AudioDevice::Update(1.0);
    EXPECT_TRUE(source.IsPlaying());
    AudioListener::SetPaused(false);
    AudioDevice::Update(0.2);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioListenerTest, PauseCarriesOverToANewBackend) {
    AudioListener::SetPaused(true);
    auto replacement = std::make_shared<NullAudioBackend>();
    // Installed after the pause was set, so the device must hand the state on.
    AudioDevice::Use(replacement);
    EXPECT_TRUE(replacement->IsPaused());
    AudioListener::SetPaused(false);
    EXPECT_FALSE(replacement->IsPaused());
}

} // namespace
} // namespace Engine
