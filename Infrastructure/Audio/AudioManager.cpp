/*
 * Turns volumes and switches into decibel levels on the mixer's exposed parameters. Start first
 * collects the level each group has at full volume, then subscribes to the variables. From there
 * each new value runs through VolumeToDecibels into the mixer without the manager polling
 * anything. A switch is merged into its volume before the conversion, so switching off takes the
 * same path as a volume of 0.
 */
#include "Infrastructure/Audio/AudioManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Reactive/Observables.h"
#include "Infrastructure/Audio/AuthoredMixerLevels.h"

#include <vector>

namespace Hollowpine::Infrastructure::Audio {
namespace {

// A volume that is 0 while its switch is off; emits once both have a value, then on every change.
Engine::Observable<float> Switched(const Variables::GlobalFloatVariable& volume,
                                   const Settings::SettingsBoolVariable& onOff) {
    // CombineLatest needs streams of one type, so the switch travels as 1 or 0. The order of the
    // list fixes the indexes below: latest[0] is the volume, latest[1] the switch. With 0.7 and
    // off, {0.7, 0} gives 0; switched on again, {0.7, 1} gives back 0.7.
    return Engine::Observables::CombineLatest(std::vector<Engine::Observable<float>>{
                                                  volume.AsObservable(),
                                                  onOff.AsObservable().Select([](bool on) { return on ? 1.0f : 0.0f; }),
                                              })
        .Select([](const std::vector<float>& latest) { return latest[1] > 0.0f ? latest[0] : 0.0f; });
}

} // namespace

float AudioManager::VolumeToDecibels(float volume, float upperBound) {
    // The volume runs evenly over decibels, not over amplitude: with an upper bound of -6, volume
    // 0.5 gives -80 + 0.5 * 74 = -43 dB. Clamping keeps a volume above 1 from exceeding the
    // authored level.
    return Engine::Mathf::Lerp(LowerVolumeBound, upperBound, Engine::Mathf::Clamp01(volume));
}

void AudioManager::Start() {
    if (!audioMixer) {
        Engine::Log::Warning("[AudioManager]: no audio mixer is set on " + GetSceneObject().Path());
        return;
    }
    // The bounds must be read before binding, since each subscription copies its bound; changing a
    // field afterwards does not reach it.
    ReadUpperBounds();
    Bind();
}

void AudioManager::ReadUpperBounds() {
    const auto read = [this](const std::string& parameterName, float& bound) {
        // A parameter without a level keeps the bound already in its field, 0 dB by default, and
        // is still bound later.
        if (const auto level = AuthoredMixerLevels::Get(audioMixer, parameterName))
            bound = *level;
        else
            Engine::Log::Warning("[AudioManager]: the mixer does not expose " + parameterName);
    };
    read(musicVolumeParameterName, upperMusicVolumeBound);
    read(sfxVolumeParameterName, upperSfxVolumeBound);
    read(uiVolumeParameterName, upperUiVolumeBound);
    read(environmentVolumeParameterName, upperEnvironmentVolumeBound);
    read(emotionsVolumeParamterName, upperEmotionsVolumeBound);
    read(actionsVolumeParamterName, upperActionsVolumeBound);
    read(footstepsVolumeParameterName, upperFootstepsVolumeBound);
    // A mixer without voices (older scenes' own mixers) is no fault.
    if (voicesMixerVolume) read(voicesVolumeParameterName, upperVoicesVolumeBound);
}

void AudioManager::Bind() {
    // The subscriptions hold the mixer weakly, so they do not keep it alive; once it has gone, new
    // values are dropped.
    std::weak_ptr<Engine::AudioMixer> mixer = audioMixer;
    const auto apply = [this, mixer](const Engine::Observable<float>& volumes, std::string parameterName,
                                     float upperBound) {
        volumes
            .Subscribe([mixer, parameterName = std::move(parameterName), upperBound](float volume) {
                if (auto target = mixer.lock()) target->SetFloat(parameterName, VolumeToDecibels(volume, upperBound));
            })
            .AddTo(GetSceneObject());
    };
    const auto plain = [&apply](const std::shared_ptr<Variables::GlobalFloatVariable>& volume,
                                const std::string& parameterName, float upperBound) {
        if (volume) apply(volume->AsObservable(), parameterName, upperBound);
    };

    // A group whose switch is missing is treated as switched on.
    const auto switched = [&apply, &plain](const std::shared_ptr<Variables::GlobalFloatVariable>& volume,
                                           const std::shared_ptr<Settings::SettingsBoolVariable>& onOff,
                                           const std::string& parameterName, float upperBound) {
        // Without a volume variable nothing is bound, whatever the switch says, and the group's
        // level is left alone.
        if (volume && onOff)
            apply(Switched(*volume, *onOff), parameterName, upperBound);
        else
            plain(volume, parameterName, upperBound);
    };

    switched(musicMixerVolume, musicOnOffState, musicVolumeParameterName, upperMusicVolumeBound);
    switched(sfxMixerVolume, sfxOnOffState, sfxVolumeParameterName, upperSfxVolumeBound);
    // Interface sounds follow the sound-effects switch.
    switched(uiMixerVolume, sfxOnOffState, uiVolumeParameterName, upperUiVolumeBound);
    // So do the voices: "sound off" means a silent game, apart from the music switch.
    switched(voicesMixerVolume, sfxOnOffState, voicesVolumeParameterName, upperVoicesVolumeBound);
    plain(environmentMixerVolume, environmentVolumeParameterName, upperEnvironmentVolumeBound);
    plain(emotionsMixerVolume, emotionsVolumeParamterName, upperEmotionsVolumeBound);
    plain(actionsMixerVolume, actionsVolumeParamterName, upperActionsVolumeBound);
    plain(footStepsMixerVolume, footstepsVolumeParameterName, upperFootstepsVolumeBound);
}

} // namespace Hollowpine::Infrastructure::Audio
