#pragma once
// A sound emitter on a scene object: a clip with volume, mute, loop and an output
// mixer group, plus one-shots over it. Its sounds follow the mixer every frame and
// stop when the component is disabled or destroyed.
#include <memory>

#include "Engine/Audio/AudioPlayback.h"
#include "Engine/Core/Component.h"

namespace Engine {

class AudioSource : public Component {
public:
    [[nodiscard]] const std::shared_ptr<AudioClip>& Clip() const { return playback_.Clip(); }
    void SetClip(std::shared_ptr<AudioClip> clip) { playback_.SetClip(std::move(clip)); }
    [[nodiscard]] float Volume() const { return playback_.Volume(); }
    // Clamped to [0, 1].
    void SetVolume(float volume) { playback_.SetVolume(volume); }
    [[nodiscard]] bool Mute() const { return playback_.Mute(); }
    // Muted sounds go on silently.
    void SetMute(bool mute) { playback_.SetMute(mute); }
    [[nodiscard]] bool Loop() const { return playback_.Loop(); }
    void SetLoop(bool loop) { playback_.SetLoop(loop); }
    [[nodiscard]] const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const {
        return playback_.OutputAudioMixerGroup();
    }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
        playback_.SetOutputAudioMixerGroup(std::move(group));
    }
    [[nodiscard]] bool PlayOnAwake() const { return playOnAwake_; }
    // Starts the clip on every activation (music, ambience). Off unless set.
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Starts the clip from its beginning. A source that is not active and enabled plays nothing.
    void Play();
    // Plays a clip once over whatever plays, scaled by volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    // Stops the clip and every one-shot of this source.
    void Stop() { playback_.Stop(); }
    [[nodiscard]] bool IsPlaying() const { return playback_.IsPlaying(); }

protected:
    void OnEnable() override;
    // Late, so that volume changes made in this frame's Update are heard this frame.
    void LateUpdate() override { playback_.Refresh(); }
    void OnDisable() override { playback_.Stop(); }
    void OnDestroy() override { playback_.Stop(); }

private:
    [[nodiscard]] bool CanPlay() const;

    AudioPlayback playback_;
    bool playOnAwake_ = false;
};

} // namespace Engine
