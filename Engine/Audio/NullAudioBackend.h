#pragma once
// The backend of tests and silent runs: nothing is heard, but voices last as long as
// their clips (advanced by Update) and every Play is recorded for assertions. Streamed
// clips are kept to one at a time, as a sound device keeps them.
#include <optional>
#include <vector>

#include "Engine/Audio/IAudioBackend.h"

namespace Engine {

class NullAudioBackend final : public IAudioBackend {
public:
    struct PlayRecord {
        std::shared_ptr<AudioClip> clip;
        float gain;
        bool loop;
        VoiceId voice;
    };

    [[nodiscard]] std::string_view Name() const override { return "null"; }
    // Reads the length of a WAV or Ogg Vorbis file; other formats load as null clips of
    // length 0 with a warning.
    [[nodiscard]] std::shared_ptr<AudioClip> LoadClip(const std::string& path) override;
    // The same, as a clip streamed from its file.
    [[nodiscard]] std::shared_ptr<AudioClip> LoadStreamedClip(const std::string& path) override;

    VoiceId Play(const std::shared_ptr<AudioClip>& clip, float gain, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    [[nodiscard]] bool IsPlaying(VoiceId voice) const override;
    void SetPaused(bool paused) override { paused_ = paused; }
    [[nodiscard]] bool IsPaused() const override { return paused_; }
    // Advances unpaused voices; a voice that is not looping ends once its clip's length has passed.
    void Update(double unscaledDeltaSeconds) override;

    // Every Play since construction or the last ClearPlayed, in order, with the gain it started at.
    [[nodiscard]] const std::vector<PlayRecord>& Played() const { return played_; }
    void ClearPlayed() { played_.clear(); }
    // The present gain of a playing voice; empty once it ended.
    [[nodiscard]] std::optional<float> Gain(VoiceId voice) const;
    [[nodiscard]] std::size_t PlayingCount() const { return voices_.size(); }

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<AudioClip> clip;
        float gain;
        bool loop;
        double elapsed;
    };
    [[nodiscard]] const Voice* Find(VoiceId voice) const;
    // The length of a sound file; empty, with an error logged, when there is none.
    [[nodiscard]] static std::optional<double> MeasureLength(const std::string& path);

    std::vector<Voice> voices_;
    std::vector<PlayRecord> played_;
    VoiceId nextVoice_ = 1;
    bool paused_ = false;
};

} // namespace Engine
