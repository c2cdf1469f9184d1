/*
 * Checks how the audio manager turns volumes and on/off switches into mixer levels in decibels. On
 * its first frame a manager takes each group's authored level as the upper bound; from then on a
 * volume v between 0 and 1 gives -80 + v * (bound + 80), and a switch that is off forces -80.
 * Changes of variables reach the mixer at once. The fixture shares one mixer and one set of
 * variables among the managers a test adds, which lets tests replay a change of scene.
 */
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Asset.h"
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Storage/IPreferenceStore.h"
#include "Engine/Storage/MemoryPreferenceStore.h"
#include "Infrastructure/Audio/AudioManager.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace Engine;
using Hollowpine::Infrastructure::Audio::AudioManager;
using Hollowpine::Infrastructure::Settings::SettingsBoolVariable;
using Hollowpine::Infrastructure::Variables::GlobalFloatVariable;

namespace {

// The mixer as the game authors it: seven groups, each with its volume exposed.
std::shared_ptr<AudioMixer> MakeMixer(float musicDecibels, float environmentDecibels) {
    auto mixer = Assets::Create<AudioMixer>("MainMixer");
    // Each row ties a group to the parameter that exposes its volume and to its authored level. UI
    // at -5 differs from the zeros around it, so a mixed-up bound would show.
    const struct {
        const char* group;
        const char* parameter;
        float level;
    } groups[] = {{"Music", "Music.Volume", musicDecibels},
                  {"Sfx", "Sfx.Volume", 0.0f},
                  {"UI", "UI.Volume", -5.0f},
                  {"Environment", "Environment.Volume", environmentDecibels},
                  {"Emotions", "Emotions.Volume", 0.0f},
                  {"Actions", "Actions.Volume", 0.0f},
                  {"FootSteps", "FootSteps.Volume", 0.0f}};
    for (const auto& g : groups) {
        // The group comes first, because exposing its volume refers to it by name.
        mixer->AddGroup(g.group, AudioMixer::MasterGroupName, g.level);
        mixer->ExposeVolume(g.parameter, g.group);
    }
    return mixer;
}

class AudioManagerTest : public ::testing::Test {
  protected:
    // A fresh store in memory keeps the switches saved by one test from reaching the next.
    void SetUp() override { Preferences::SetCurrent(std::make_shared<MemoryPreferenceStore>()); }
    // Replaced here as well, since the next fixture builds its switches in member initialisers,
    // which run before its SetUp.
    void TearDown() override { Preferences::SetCurrent(std::make_shared<MemoryPreferenceStore>()); }

    std::shared_ptr<SettingsBoolVariable> Switch(const std::string& name) {
        auto onOff = Assets::Create<SettingsBoolVariable>(name);
        onOff->settingsKeyName = name;
        // On unless a test switches it off, so that the levels depend on the volumes alone.
        onOff->InitialValue = true;
        return onOff;
    }
    std::shared_ptr<GlobalFloatVariable> Volume(const std::string& name) {
        auto volume = Assets::Create<GlobalFloatVariable>(name);
        // Full volume, which leaves a group at its authored level.
        volume->InitialValue = 1.0f;
        return volume;
    }
    // An audio manager on its own scene object, wired to the shared assets.
    AudioManager& AddManager(const std::string& objectName = "Audio") {
        auto& manager = CreateObject(objectName).AddComponent<AudioManager>();
        manager.audioMixer = mixer;
        manager.musicOnOffState = musicOn;
        manager.sfxOnOffState = sfxOn;
        manager.musicMixerVolume = music;
        manager.sfxMixerVolume = sfx;
        manager.uiMixerVolume = ui;
        manager.environmentMixerVolume = environment;
        manager.emotionsMixerVolume = emotions;
        manager.actionsMixerVolume = actions;
        manager.footStepsMixerVolume = footsteps;
        return manager;
    }
    float Level(const char* parameter) const {
        // Far from any level a test expects, so a lookup that left it untouched could not pass for
        // a real reading.
        float decibels = 1234.0f;
        EXPECT_TRUE(mixer->GetFloat(parameter, decibels)) << parameter;
        return decibels;
    }

    Application app;
    // Music may rise to 0 dB but the environment only to -10, which separates a group's own bound
    // from a common maximum.
    std::shared_ptr<AudioMixer> mixer = MakeMixer(0.0f, -10.0f);
    std::shared_ptr<SettingsBoolVariable> musicOn = Switch("MusicOnOffState");
    std::shared_ptr<SettingsBoolVariable> sfxOn = Switch("SfxOnOffState");
    std::shared_ptr<GlobalFloatVariable> music = Volume("MusicVolume"), sfx = Volume("SfxVolume"),
                                         ui = Volume("UiVolume"), environment = Volume("EnvironmentVolume"),
                                         emotions = Volume("EmotionsVolume"), actions = Volume("ActionsVolume"),
                                         footsteps = Volume("FootStepsVolume");
};

// One row of the interpolation test: the authored level is the upper bound, the volume is the
// factor, and the expected level is in decibels.
struct LevelCase {
    const char* name;
    float authored;
    float volume;
    float expected;
};

class AudioManagerLevelTest : public AudioManagerTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(AudioManagerLevelTest, VolumeIsInterpolatedInDecibelsUpToTheAuthoredLevel) {
    const LevelCase& c = GetParam();
    // Has to happen before RunFrame, when the manager reads the level it will treat as the
    // maximum.
    mixer->SetFloat("Music.Volume", c.authored); // as authored, before the first frame
    music->SetValue(c.volume);
    AddManager();
    app.RunFrame();
    EXPECT_FLOAT_EQ(Level("Music.Volume"), c.expected);
}

// Worked through: 0.25 of the way from -80 to 0 is -60, and half of the way from -80 to -10 is
// -45. Volumes outside 0 to 1 are clamped first, so 1.5 gives the bound and -0.3 gives -80.
INSTANTIATE_TEST_SUITE_P(Levels, AudioManagerLevelTest,
                         ::testing::Values(LevelCase{"QuarterOfZeroIsMinus60", 0.0f, 0.25f, -60.0f},
                                           LevelCase{"HalfIsTheMidpoint", 0.0f, 0.5f, -40.0f},
                                           LevelCase{"FullIsTheAuthoredLevel", -6.0f, 1.0f, -6.0f},
                                           LevelCase{"ZeroIsMinus80", -6.0f, 0.0f, -80.0f},
                                           LevelCase{"HalfOfMinus10IsMinus45", -10.0f, 0.5f, -45.0f},
                                           LevelCase{"AboveOneIsClampedToTheAuthoredLevel", -10.0f, 1.5f, -10.0f},
                                           LevelCase{"BelowZeroIsClampedToSilence", 0.0f, -0.3f, -80.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioManagerTest, AuthoredLevelsAreTheMaximaAndNothingChangesBeforeTheFirstFrame) {
    environment->SetValue(0.5f);
    auto& manager = AddManager();
    // The volume is already 0.5, yet the mixer keeps its authored level until the first frame.
    EXPECT_FLOAT_EQ(Level("Environment.Volume"), -10.0f);
    app.RunFrame();
    EXPECT_FLOAT_EQ(manager.upperEnvironmentVolumeBound, -10.0f);
    EXPECT_FLOAT_EQ(manager.upperUiVolumeBound, -5.0f);
    EXPECT_FLOAT_EQ(Level("Environment.Volume"), -45.0f);
    EXPECT_FLOAT_EQ(Level("Emotions.Volume"), 0.0f);
    // After the first frame these setters move the mixer directly; no further frame is run before
    // the checks.
    emotions->SetValue(0.25f);
    actions->SetValue(0.0f);
    footsteps->SetValue(0.5f);
    EXPECT_FLOAT_EQ(Level("Emotions.Volume"), -60.0f);
    EXPECT_FLOAT_EQ(Level("Actions.Volume"), -80.0f);
    EXPECT_FLOAT_EQ(Level("FootSteps.Volume"), -40.0f);
}

TEST_F(AudioManagerTest, SwitchedOffMusicSitsAtMinus80UntilSwitchedOnAgain) {
    music->SetValue(0.5f);
    musicOn->SetValue(false);
    AddManager();
    app.RunFrame();
    EXPECT_FLOAT_EQ(Level("Music.Volume"), -80.0f);
    // The new volume is not lost: it is what the switch brings back below, 0 dB rather than the
    // -40 that 0.5 would give.
    music->SetValue(1.0f);
    EXPECT_FLOAT_EQ(Level("Music.Volume"), -80.0f) << "the volume does not matter while the switch is off";
    musicOn->SetValue(true);
    EXPECT_FLOAT_EQ(Level("Music.Volume"), 0.0f) << "switching on restores the current volume at once";
    EXPECT_FLOAT_EQ(Level("Sfx.Volume"), 0.0f) << "the sound switch is independent";
}

// One switch governs two groups. At half volume the interface sits at -80 + 0.5 * 75 = -42.5, and
// it must return to that level afterwards, not to its authored -5.
TEST_F(AudioManagerTest, SoundSwitchSilencesEffectsAndInterfaceButNotTheOtherGroups) {
    ui->SetValue(0.5f);
    AddManager();
    app.RunFrame();
    EXPECT_FLOAT_EQ(Level("UI.Volume"), -42.5f);
    sfxOn->SetValue(false);
    EXPECT_FLOAT_EQ(Level("Sfx.Volume"), -80.0f);
    EXPECT_FLOAT_EQ(Level("UI.Volume"), -80.0f);
    EXPECT_FLOAT_EQ(Level("Music.Volume"), 0.0f);
    EXPECT_FLOAT_EQ(Level("Environment.Volume"), -10.0f);
    sfxOn->SetValue(true);
    EXPECT_FLOAT_EQ(Level("UI.Volume"), -42.5f);
}

// The mixer outlives scenes; the audio manager of the next scene must still know
// the authored levels rather than the ones the previous manager left behind.
TEST_F(AudioManagerTest, ManagerOfTheNextSceneStillRestoresSwitchedOffMusic) {
    musicOn->SetValue(false);
    AddManager("FirstScene");
    app.RunFrame();
    ASSERT_FLOAT_EQ(Level("Music.Volume"), -80.0f);
    // The first manager is still alive and the mixer stands at -80. Were that taken as the bound,
    // switching the music on would leave it at -80.
    auto& next = AddManager("NextScene");
    app.RunFrame();
    EXPECT_FLOAT_EQ(next.upperMusicVolumeBound, 0.0f);
    musicOn->SetValue(true);
    EXPECT_FLOAT_EQ(Level("Music.Volume"), 0.0f);
}

TEST_F(AudioManagerTest, ManagerOfTheNextSceneDoesNotCompoundAPartialVolume) {
    environment->SetValue(0.5f);
    auto& first = AddManager("FirstScene");
    app.RunFrame();
    ASSERT_FLOAT_EQ(Level("Environment.Volume"), -45.0f);
    Destroy(&first.GetSceneObject());
    app.RunFrame();
    AddManager("NextScene");
    app.RunFrame();
    // Taking the -45 left behind as the new maximum would give -80 + 0.5 * 35 = -62.5, quieter
    // with each scene.
    EXPECT_FLOAT_EQ(Level("Environment.Volume"), -45.0f);
    environment->SetValue(1.0f);
    EXPECT_FLOAT_EQ(Level("Environment.Volume"), -10.0f);
}

TEST_F(AudioManagerTest, DestroyedManagerNoLongerMovesTheMixer) {
    auto& manager = AddManager();
    app.RunFrame();
    Destroy(&manager.GetSceneObject());
    app.RunFrame();
    music->SetValue(0.25f);
    // The level stays where full volume had put it; a subscription that outlived the manager would
    // have moved it to -60.
    EXPECT_FLOAT_EQ(Level("Music.Volume"), 0.0f);
}

} // namespace
