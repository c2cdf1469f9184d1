/*
 * Gives the game one set of audio assets, found by fixed names, so separate callers work on the
 * same mixer, volumes and switches. Get gathers them, Wire hands them to an AudioManager, and the
 * Route methods send a source's output to a mixer group. The manager then drives the levels that
 * the group table sets here.
 */
#include "Infrastructure/Audio/GameAudio.h"

#include "Engine/Core/Asset.h"

#include <string>

namespace Hollowpine::Infrastructure::Audio {
namespace {

std::shared_ptr<Variables::GlobalFloatVariable> Volume(const std::string& name) {
    return Engine::Assets::GetOrCreate<Variables::GlobalFloatVariable>(
        name, [](auto& volume) { volume.InitialValue = 1.0f; });
}

std::shared_ptr<Settings::SettingsBoolVariable> Switch(const std::string& name, const std::string& key) {
    return Engine::Assets::GetOrCreate<Settings::SettingsBoolVariable>(name, [&key](auto& onOff) {
        onOff.settingsKeyName = key;
        onOff.InitialValue = true;
    });
}

void AddGroups(Engine::AudioMixer& mixer) {
    // The music sits under a group of its own that the voices pull down while they speak,
    // so that ducking never fights the music volume.
    mixer.AddGroup(std::string(GameAudio::MusicDuckingGroupName), Engine::AudioMixer::MasterGroupName, 0.0f);
    // The decibels are the authored levels that AudioManager treats as volume 1: Music plays at -6
    // dB at full volume and -80 dB at 0. The parameter strings must match the manager's default
    // parameter names, or it finds no level for the group.
    const struct {
        std::string_view group;
        const char* parameter;
        float decibels;
    } groups[] = {
        {GameAudio::MusicGroupName, "Music.Volume", -6.0f},
        {GameAudio::SfxGroupName, "Sfx.Volume", 0.0f},
        {GameAudio::UiGroupName, "UI.Volume", -3.0f},
        {"Environment", "Environment.Volume", -6.0f},
        {"Emotions", "Emotions.Volume", 0.0f},
        {"Actions", "Actions.Volume", 0.0f},
        {"FootSteps", "FootSteps.Volume", -6.0f},
        {GameAudio::VoicesGroupName, "Voices.Volume", 0.0f},
    };
    for (const auto& g : groups) {
        // Only the music hangs under the ducking group, which was added above and so exists by
        // now; the other groups go straight to the master.
        const auto parent =
            g.group == GameAudio::MusicGroupName ? GameAudio::MusicDuckingGroupName : Engine::AudioMixer::MasterGroupName;
        mixer.AddGroup(std::string(g.group), parent, g.decibels);
        mixer.ExposeVolume(g.parameter, g.group);
    }
}

} // namespace

GameAudio GameAudio::Get() {
    GameAudio audio;
    audio.mixer = Engine::Assets::GetOrCreate<Engine::AudioMixer>("GameMixer", AddGroups);
    audio.musicOnOffState = Switch("MusicOnOffState", "Settings.Music");
    audio.sfxOnOffState = Switch("SfxOnOffState", "Settings.SoundEffects");
    audio.musicVolume = Volume("MusicMixerVolume");
    audio.sfxVolume = Volume("SfxMixerVolume");
    audio.uiVolume = Volume("UiMixerVolume");
    audio.environmentVolume = Volume("EnvironmentMixerVolume");
    audio.emotionsVolume = Volume("EmotionsMixerVolume");
    audio.actionsVolume = Volume("ActionsMixerVolume");
    audio.footStepsVolume = Volume("FootStepsMixerVolume");
    audio.voicesVolume = Volume("VoicesMixerVolume");
    return audio;
}

void GameAudio::RouteToSoundEffects(Engine::AudioSource& source) {
    // The mixer is looked up by name on each call, so callers need not keep a GameAudio.
    source.SetOutputAudioMixerGroup(Get().mixer->FindGroup(SfxGroupName));
}

void GameAudio::RouteToInterface(Engine::AudioSource& source) {
    source.SetOutputAudioMixerGroup(Get().mixer->FindGroup(UiGroupName));
}

// Call this before the manager's Start, which reads these fields once: without a mixer by then it
// binds nothing, and later assignments do not rebind. The parameter names are left at the
// manager's defaults.
void GameAudio::Wire(AudioManager& manager) const {
    manager.audioMixer = mixer;
    manager.musicOnOffState = musicOnOffState;
    manager.sfxOnOffState = sfxOnOffState;
    manager.musicMixerVolume = musicVolume;
    manager.sfxMixerVolume = sfxVolume;
    manager.uiMixerVolume = uiVolume;
    manager.environmentMixerVolume = environmentVolume;
    manager.emotionsMixerVolume = emotionsVolume;
    manager.actionsMixerVolume = actionsVolume;
    manager.footStepsMixerVolume = footStepsVolume;
    manager.voicesMixerVolume = voicesVolume;
}

} // namespace Hollowpine::Infrastructure::Audio
