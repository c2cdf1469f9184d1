#pragma once
// The mixer the game plays through and the switches and volumes that drive it: data
// assets shared by every scene of a run, created on first use. The mixer has the eight
// groups of the audio manager under Master (the music under the group voices duck), each with its volume exposed, at the levels
// the game is mixed at (music a little under the sounds).
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioSource.h"
#include "Infrastructure/Audio/AudioManager.h"
#include "Infrastructure/Settings/SettingsBoolVariable.h"
#include "Infrastructure/Variables/GlobalFloatVariable.h"

#include <memory>
#include <string_view>

namespace Hollowpine::Infrastructure::Audio {

struct GameAudio {
    static constexpr std::string_view MusicGroupName = "Music";
    static constexpr std::string_view SfxGroupName = "Sfx";
    static constexpr std::string_view UiGroupName = "UI";
    // The characters' voices; they follow the sound switch.
    static constexpr std::string_view VoicesGroupName = "Voices";
    // The music's parent, pulled down while a voice speaks.
    static constexpr std::string_view MusicDuckingGroupName = "MusicDucking";

    std::shared_ptr<Engine::AudioMixer> mixer;
    // Stored between runs under "Settings.Music" and "Settings.SoundEffects"; on at first.
    std::shared_ptr<Settings::SettingsBoolVariable> musicOnOffState;
    std::shared_ptr<Settings::SettingsBoolVariable> sfxOnOffState;
    // From 0 (silent) to 1 (the mixed level); 1 at the start of every run.
    std::shared_ptr<Variables::GlobalFloatVariable> musicVolume;
    std::shared_ptr<Variables::GlobalFloatVariable> sfxVolume;
    std::shared_ptr<Variables::GlobalFloatVariable> uiVolume;
    std::shared_ptr<Variables::GlobalFloatVariable> environmentVolume;
    std::shared_ptr<Variables::GlobalFloatVariable> emotionsVolume;
    std::shared_ptr<Variables::GlobalFloatVariable> actionsVolume;
    std::shared_ptr<Variables::GlobalFloatVariable> footStepsVolume;
    std::shared_ptr<Variables::GlobalFloatVariable> voicesVolume;

    // The assets of the running application, created when missing.
    [[nodiscard]] static GameAudio Get();
    // Sets every editor field of an audio manager to these assets.
    void Wire(AudioManager& manager) const;

    // Routes a source through the game mixer's sound-effects group (answers, coins) or its
    // interface group (taps, keys), so that the sound switch and volumes reach it.
    static void RouteToSoundEffects(Engine::AudioSource& source);
    static void RouteToInterface(Engine::AudioSource& source);
};

} // namespace Hollowpine::Infrastructure::Audio
