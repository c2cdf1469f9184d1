#pragma once
// Maps the volume variables and the music and sound switches onto the mixer's
// exposed group levels. A volume v in [0, 1] sets its group to the level
// interpolated in decibels from -80 (silent) to the group's authored level; a
// switched-off group sits at -80 dB, and the interface and voice groups follow the
// sound switch. Bound on the first frame, for the lifetime of this scene object.
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Core/Component.h"
#include "Infrastructure/Settings/SettingsBoolVariable.h"
#include "Infrastructure/Variables/GlobalFloatVariable.h"

#include <memory>
#include <string>

namespace Hollowpine::Infrastructure::Audio {

class AudioManager : public Engine::Component {
  public:
    // The level of every group at volume 0.
    static constexpr float LowerVolumeBound = -80.0f;

    std::shared_ptr<Settings::SettingsBoolVariable> musicOnOffState;
    std::shared_ptr<Settings::SettingsBoolVariable> sfxOnOffState;

    std::shared_ptr<Variables::GlobalFloatVariable> musicMixerVolume;
    std::shared_ptr<Variables::GlobalFloatVariable> sfxMixerVolume;
    std::shared_ptr<Variables::GlobalFloatVariable> uiMixerVolume;
    std::shared_ptr<Variables::GlobalFloatVariable> environmentMixerVolume;
    std::shared_ptr<Variables::GlobalFloatVariable> emotionsMixerVolume;
    std::shared_ptr<Variables::GlobalFloatVariable> actionsMixerVolume;
    std::shared_ptr<Variables::GlobalFloatVariable> footStepsMixerVolume;
    std::shared_ptr<Variables::GlobalFloatVariable> voicesMixerVolume;

    std::shared_ptr<Engine::AudioMixer> audioMixer;

    std::string musicVolumeParameterName = "Music.Volume";
    std::string sfxVolumeParameterName = "Sfx.Volume";
    std::string uiVolumeParameterName = "UI.Volume";
    std::string environmentVolumeParameterName = "Environment.Volume";
    std::string emotionsVolumeParamterName = "Emotions.Volume";
    std::string actionsVolumeParamterName = "Actions.Volume";
    std::string footstepsVolumeParameterName = "FootSteps.Volume";
    std::string voicesVolumeParameterName = "Voices.Volume";

    // The authored level of each group (the level at volume 1), taken on the first frame.
    float upperMusicVolumeBound = 0.0f;
    float upperSfxVolumeBound = 0.0f;
    float upperUiVolumeBound = 0.0f;
    float upperEnvironmentVolumeBound = 0.0f;
    float upperEmotionsVolumeBound = 0.0f;
    float upperActionsVolumeBound = 0.0f;
    float upperFootstepsVolumeBound = 0.0f;
    float upperVoicesVolumeBound = 0.0f;

    // The level of a volume for a group whose authored level is upperBound.
    [[nodiscard]] static float VolumeToDecibels(float volume, float upperBound);

  protected:
    void Start() override;

  private:
    void ReadUpperBounds();
    void Bind();
};

} // namespace Hollowpine::Infrastructure::Audio
