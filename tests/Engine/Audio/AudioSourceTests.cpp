/*
 * Plays sounds through a component on a scene object and checks what reaches a null backend, which
 * records plays instead of making sound. The fixture installs a fresh backend, builds an
 * application, hooks the audio update into its player loop and adds one source to an active
 * object. Tests then drive the source, run frames to let time pass, and read the result from the
 * source or from the backend's record.
 */
#include "Engine/Audio/AudioSource.h"

#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/SceneObject.h"

namespace Engine {
namespace {

using AudioTests::LogRecorder;

class AudioSourceTest : public AudioTests::NullBackendTest {
protected:
    void SetUp() override {
        // The base installs the null backend first, so the device is in place before the source
        // exists.
        NullBackendTest::SetUp();
        app = std::make_unique<Application>();
        audioTick = AudioDevice::AddToPlayerLoop();
        speaker = &CreateObject("Speaker");
        source = &speaker->AddComponent<AudioSource>();
    }
    void TearDown() override {
        // The application goes before the base closes the device, so its teardown still finds a
        // backend.
        app.reset();
        NullBackendTest::TearDown();
    }

    std::unique_ptr<Application> app;
    Disposable audioTick;
    SceneObject* speaker = nullptr;
    AudioSource* source = nullptr;
    // Half a second long; the run times in the tests below are chosen around this length.
    std::shared_ptr<AudioClip> correct = AudioClip::CreateNull("correct", 0.5);
};

TEST_F(AudioSourceTest, PlayOneShotOnAnActiveSourcePlaysAtItsGain) {
    AudioMixer mixer;
    mixer.AddGroup("Sounds", "Master", -20.0f);
    source->SetOutputAudioMixerGroup(mixer.FindGroup("Sounds"));
    source->SetVolume(0.5f);
    source->PlayOneShot(correct);
    ASSERT_EQ(backend->Played().size(), 1u);
    EXPECT_EQ(backend->Played()[0].clip, correct);
    // The source volume times the group's level: -20 dB is a gain of 0.1, and 0.5 * 0.1 = 0.05.
    EXPECT_NEAR(backend->Played()[0].gain, 0.05f, 1e-6f);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, SoundEndsWithItsClipAsFramesRun) {
    source->PlayOneShot(correct);
    app->RunFor(0.4);
    EXPECT_TRUE(source->IsPlaying());
    // 0.4 s is short of the 0.5 s clip; 0.6 s in total is past its end.
    app->RunFor(0.2);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, MixerChangesAreHeardByTheNextFrame) {
    AudioMixer mixer;
    mixer.AddGroup("Music");
    mixer.ExposeVolume("Music.Volume", "Music");
    source->SetOutputAudioMixerGroup(mixer.FindGroup("Music"));
    source->SetClip(correct);
    // Looping keeps the voice alive, so a gain of zero can't be confused with a sound that ended.
    source->SetLoop(true);
    source->Play();
    const VoiceId voice = backend->Played()[0].voice;
    ASSERT_TRUE(mixer.SetFloat("Music.Volume", -80.0f));
    app->RunFrame();
    // Gain() is empty for a voice that has ended; -1 makes that case fail instead of passing as
    // silence.
    EXPECT_EQ(backend->Gain(voice).value_or(-1.0f), 0.0f);
    EXPECT_TRUE(source->IsPlaying()); // silent, still running
}

TEST_F(AudioSourceTest, DisablingTheSourceOrItsObjectStopsItsSounds) {
    for (bool viaObject : {false, true}) {
        SCOPED_TRACE(viaObject ? "object deactivated" : "component disabled");
        source->SetClip(correct);
        source->SetLoop(true);
        source->Play();
        ASSERT_TRUE(source->IsPlaying());
        if (viaObject) {
            speaker->SetActive(false);
        } else {
            source->SetEnabled(false);
        }
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_EQ(backend->PlayingCount(), 0u);
        // Both switches are restored, since the second pass plays on the same source and needs it
        // active.
        source->SetEnabled(true);
        speaker->SetActive(true);
    }
}

TEST_F(AudioSourceTest, AnInactiveSourcePlaysNothingAndSaysSo) {
    source->SetEnabled(false);
    // Recording starts after the disabling, so the two warnings come from the two play calls.
    LogRecorder log;
    source->SetClip(correct);
    source->Play();
    source->PlayOneShot(correct);
    EXPECT_TRUE(backend->Played().empty());
    EXPECT_EQ(log.At(LogLevel::Warning).size(), 2u);
}

TEST_F(AudioSourceTest, DestroyingTheSourceStopsItsSounds) {
    source->SetClip(correct);
    source->SetLoop(true);
    source->Play();
    DestroyImmediate(speaker);
    // The source is gone with its object, so the backend is asked instead of the pointer.
    EXPECT_EQ(backend->PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipOnActivation) {
    auto& music = CreateObject("Music");
    // Deactivated before the component is added, so clip, loop and flag are set before the
    // activation that starts the sound.
    music.SetActive(false);
    auto& looped = music.AddComponent<AudioSource>();
    looped.SetClip(correct);
    looped.SetLoop(true);
    looped.SetPlayOnAwake(true);
    EXPECT_TRUE(backend->Played().empty());
    music.SetActive(true);
    ASSERT_EQ(backend->Played().size(), 1u);
    EXPECT_TRUE(backend->Played()[0].loop);
    EXPECT_TRUE(looped.IsPlaying());
}

TEST_F(AudioSourceTest, ListenerPauseHoldsTheSoundWhileFramesRun) {
    source->PlayOneShot(correct);
    AudioListener::SetPaused(true);
    // Four times the clip's length: without the pause the sound would have ended.
    app->RunFor(2.0);
    EXPECT_TRUE(source->IsPlaying());
    AudioListener::SetPaused(false);
    // No frame ran before the pause, so the whole 0.5 s was still to play.
    app->RunFor(0.6);
    EXPECT_FALSE(source->IsPlaying());
}

} // namespace
} // namespace Engine
