#pragma once
// The playing part of an audio source, without the scene: a clip, its settings and
// the voices it started. AudioSource wraps it as a component; it can be used alone
// where no scene object is at hand.
#include <memory>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixerGroup.h"
#include "Engine/Audio/IAudioBackend.h"

namespace Engine {

class AudioPlayback {
public:
    AudioPlayback() = default;
    // Stops whatever is still playing: a sound never outlives its source.
    ~AudioPlayback();
    AudioPlayback(const AudioPlayback&) = delete;
    AudioPlayback& operator=(const AudioPlayback&) = delete;

    [[nodiscard]] const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    // The clip Play starts; a playing clip goes on until the next Play or Stop.
    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }

    [[nodiscard]] float Volume() const { return volume_; }
    // Clamped to [0, 1]; applies at once to everything this source plays.
    void SetVolume(float volume);
    [[nodiscard]] bool Mute() const { return mute_; }
    // A muted source keeps playing, silently, so unmuting picks up where it is.
    void SetMute(bool mute);
    [[nodiscard]] bool Loop() const { return loop_; }
    // Takes effect on the next Play.
    void SetLoop(bool loop) { loop_ = loop; }
    [[nodiscard]] const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const { return group_; }
    // The group whose chain scales this source; none means straight to the listener.
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);

    // Starts the clip from its beginning (restarting it if it plays); one-shots go on.
    void Play();
    // Plays a clip once over whatever plays, scaled by volumeScale; nothing for an empty clip.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    // Stops the clip and every one-shot of this source.
    void Stop();
    // Whether the clip or a one-shot of this source still plays (a paused listener does not end it).
    [[nodiscard]] bool IsPlaying() const;

    // The gain a sound of this source is heard at: volume x volumeScale x the group chain, 0 muted.
    [[nodiscard]] float EffectiveGain(float volumeScale = 1.0f) const;
    // Forgets finished voices and follows changes of the mixer; once per frame.
    void Refresh();

private:
    struct Voice {
        std::weak_ptr<IAudioBackend> backend;
        VoiceId id;
        float volumeScale;
        float appliedGain;
        bool isClip; // the clip started by Play, as opposed to a one-shot
    };
    void Start(const std::shared_ptr<AudioClip>& clip, float volumeScale, bool loop, bool isClip);
    void ApplyGains();
    static bool StillPlaying(const Voice& voice);

    std::shared_ptr<AudioClip> clip_;
    std::shared_ptr<AudioMixerGroup> group_;
    std::vector<Voice> voices_;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool loop_ = false;
};

} // namespace Engine
