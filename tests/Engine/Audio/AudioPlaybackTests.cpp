/*
 * Checks how a source turns its clip, volume, mute state and mixer group into voices on a null
 * backend. The backend records each started voice in Played, in order, and keeps the entry after
 * the voice has ended, so tests take voice ids from there and ask for their present gain. A source
 * owns one clip voice and any number of one-shots. Mixer changes are followed by Refresh, and time
 * passes only when a test calls Update.
 */
#include "Engine/Audio/AudioPlayback.h"

#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "Engine/Audio/AudioMixer.h"

namespace Engine {
namespace {

class AudioPlaybackTest : public AudioTests::NullBackendTest {
protected:
    // The body runs after the members are built, so the mixer is ready to take groups.
    AudioPlaybackTest() {
        mixer.AddGroup("Sounds", "Master", -6.0206f); // x0.5
        mixer.ExposeVolume("Sfx.Volume", "Sounds");
        mixer.ExposeVolume("Master.Volume", "Master");
    }

    AudioMixer mixer;
    std::shared_ptr<AudioClip> wrong = AudioClip::CreateNull("wrong", 0.5);
    // Much shorter than the other clip, so one Update can end this one and leave the other
    // playing.
    std::shared_ptr<AudioClip> digit = AudioClip::CreateNull("digit", 0.05);
};

TEST_F(AudioPlaybackTest, PlayStartsTheClipAtVolumeTimesGroupChain) {
    AudioPlayback source;
    source.SetClip(wrong);
    source.SetVolume(0.8f);
    source.SetLoop(true);
    source.SetOutputAudioMixerGroup(mixer.FindGroup("Sounds"));
    source.Play();
    ASSERT_EQ(backend->Played().size(), 1u);
    EXPECT_EQ(backend->Played()[0].clip, wrong);
    // 0.8 from the source times 0.5 from the Sounds group; Master adds nothing at 0 dB.
    EXPECT_NEAR(backend->Played()[0].gain, 0.4f, 1e-5f);
    EXPECT_TRUE(backend->Played()[0].loop);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioPlaybackTest, WithoutAGroupTheSourceGoesStraightToTheListener) {
    AudioPlayback source;
    source.SetClip(wrong);
    source.SetVolume(0.7f);
    source.Play();
    ASSERT_EQ(backend->Played().size(), 1u);
    EXPECT_FLOAT_EQ(backend->Played()[0].gain, 0.7f);
}

TEST_F(AudioPlaybackTest, VolumeIsClampedToTheUnitRange) {
    AudioPlayback source;
    source.SetVolume(4.0f);
    EXPECT_EQ(source.Volume(), 1.0f);
    source.SetVolume(-2.0f);
    EXPECT_EQ(source.Volume(), 0.0f);
}

TEST_F(AudioPlaybackTest, PlayWithoutAClipPlaysNothing) {
    AudioPlayback source;
    source.Play();
    // A null clip is accepted and ignored, just like Play with no clip set.
    source.PlayOneShot(nullptr);
    EXPECT_TRUE(backend->Played().empty());
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioPlaybackTest, PlayOneShotPlaysOnceOverTheClipScaledByVolumeScale) {
    AudioPlayback source;
    source.SetClip(wrong);
    source.SetLoop(true);
    source.SetVolume(0.5f);
    source.Play();
    source.PlayOneShot(digit, 0.5f);
    ASSERT_EQ(backend->Played().size(), 2u);
    EXPECT_EQ(backend->Played()[1].clip, digit);
    // The source's volume times the scale given to the call: 0.5 * 0.5.
    EXPECT_FLOAT_EQ(backend->Played()[1].gain, 0.25f);
    EXPECT_FALSE(backend->Played()[1].loop); // a one-shot never loops
    EXPECT_EQ(backend->PlayingCount(), 2u);
}

TEST_F(AudioPlaybackTest, PlayRestartsTheClipButLeavesOneShotsRunning) {
    AudioPlayback source;
    source.SetClip(wrong);
    source.Play();
    source.PlayOneShot(digit);
    source.Play();
    ASSERT_EQ(backend->Played().size(), 3u);
    // Entry 0 is the first start of the clip, entry 1 the one-shot and entry 2 the restart; only
    // the first may have ended.
    EXPECT_FALSE(backend->IsPlaying(backend->Played()[0].voice));
    EXPECT_TRUE(backend->IsPlaying(backend->Played()[1].voice));
    EXPECT_TRUE(backend->IsPlaying(backend->Played()[2].voice));
}

TEST_F(AudioPlaybackTest, StopEndsTheClipAndEveryOneShot) {
    AudioPlayback source;
    source.SetClip(wrong);
    source.Play();
    source.PlayOneShot(digit);
    // The same clip twice gives two voices, and Stop must end both.
    source.PlayOneShot(digit);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(backend->PlayingCount(), 0u);
}

TEST_F(AudioPlaybackTest, IsPlayingEndsWhenTheLastSoundEnds) {
    AudioPlayback source;
    source.PlayOneShot(digit);  // 0.05 s
    source.PlayOneShot(wrong);  // 0.5 s
    AudioDevice::Update(0.1);
    // By now the 0.05 s sound is over. Refresh must not lose the longer one, which ends only after
    // 0.6 s in all.
    source.Refresh();
    EXPECT_TRUE(source.IsPlaying());
    AudioDevice::Update(0.5);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioPlaybackTest, MuteSilencesPlayingSoundsAtOnceAndUnmuteRestoresThem) {
    AudioPlayback source;
    source.SetVolume(0.6f);
    source.SetClip(wrong);
    source.Play();
    const VoiceId voice = backend->Played()[0].voice;
    source.SetMute(true);
    // Gain is empty for a voice it does not know, and the fallback of -1 keeps that from passing
    // as silence.
    EXPECT_EQ(backend->Gain(voice).value_or(-1.0f), 0.0f);
    EXPECT_TRUE(source.IsPlaying()); // muted, not stopped
    source.PlayOneShot(digit);
    // A sound started while muted begins at zero gain instead of being refused.
    EXPECT_EQ(backend->Played()[1].gain, 0.0f);
    source.SetMute(false);
    EXPECT_FLOAT_EQ(backend->Gain(voice).value_or(-1.0f), 0.6f);
}

TEST_F(AudioPlaybackTest, MixerChangesReachPlayingSoundsOnRefresh) {
    AudioPlayback source;
    source.SetOutputAudioMixerGroup(mixer.FindGroup("Sounds"));
    source.SetClip(wrong);
    source.SetLoop(true);
    source.Play();
    const VoiceId voice = backend->Played()[0].voice;
    ASSERT_TRUE(mixer.SetFloat("Sfx.Volume", -80.0f));
    source.Refresh();
    EXPECT_EQ(backend->Gain(voice).value_or(-1.0f), 0.0f);
    ASSERT_TRUE(mixer.SetFloat("Sfx.Volume", 0.0f));
    ASSERT_TRUE(mixer.SetFloat("Master.Volume", -20.0f));
    source.Refresh();
    // Sounds is back at 0 dB, so only Master's -20 dB is left: a gain of 0.1.
    EXPECT_NEAR(backend->Gain(voice).value_or(-1.0f), 0.1f, 1e-6f);
}

TEST_F(AudioPlaybackTest, DestroyingTheSourceStopsItsSounds) {
    {
        AudioPlayback source;
        source.SetClip(wrong);
        source.SetLoop(true);
        source.Play();
        source.PlayOneShot(digit);
        // Both voices run here, so the zero after the scope comes from the source's destruction.
        ASSERT_EQ(backend->PlayingCount(), 2u);
    }
    EXPECT_EQ(backend->PlayingCount(), 0u);
}

TEST_F(AudioPlaybackTest, SoundsOfAReplacedBackendNoLongerCount) {
    AudioPlayback source;
    source.SetClip(wrong);
    source.SetLoop(true);
    source.Play();
    AudioDevice::Use(std::make_shared<NullAudioBackend>());
    // Gives up the test's own hold on the old backend, so the source has to cope with voices whose
    // backend may no longer exist.
    backend.reset();
    EXPECT_FALSE(source.IsPlaying());
    source.Stop(); // nothing left to stop, and no crash
}

// Streams are one at a time on the device: the source whose stream was taken stops
// playing it, keeps its one-shots, and follows the mixer again when it plays once more.
TEST_F(AudioPlaybackTest, AStreamStartedElsewhereEndsThisSourcesStream) {
    const auto title = AudioClip::CreateStreamed("title_theme", 32.0, "title_theme.ogg");
    const auto map = AudioClip::CreateStreamed("map_theme", 36.0, "map_theme.ogg");
    AudioPlayback first;
    first.SetClip(title);
    first.SetLoop(true);
    first.SetOutputAudioMixerGroup(mixer.FindGroup("Sounds"));
    first.Play();
    // This clip is not streamed, so it gets a voice of its own that the second source's stream
    // does not take.
    first.PlayOneShot(wrong);
    AudioPlayback second;
    second.SetClip(map);
    second.SetLoop(true);
    second.Play();
    const VoiceId firstStream = backend->Played()[0].voice;
    EXPECT_FALSE(backend->IsPlaying(firstStream));
    EXPECT_TRUE(first.IsPlaying()) << "its one-shot goes on";
    first.Refresh();
    // Outlasts the 0.5 s one-shot. The stream was already taken, so the first source has nothing
    // left, and the Refresh before must not have revived it.
    backend->Update(0.6);
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_TRUE(second.IsPlaying());
    // The stream passes back the other way: playing again takes it from the second source.
    first.Play();
    EXPECT_TRUE(first.IsPlaying());
    EXPECT_FALSE(second.IsPlaying());
    ASSERT_TRUE(mixer.SetFloat("Sfx.Volume", -80.0f));
    first.Refresh();
    // The last entry is the voice from the second Play; its silence shows that the source now
    // steers that one and not the lost stream.
    EXPECT_EQ(backend->Gain(backend->Played().back().voice).value_or(-1.0f), 0.0f);
}

} // namespace
} // namespace Engine
