#pragma once
// The music's samples as the audio thread plays them: interleaved 16-bit frames held in
// memory, played from a position, at a gain, once or round and round. Looping is exact:
// the frame after the last is the first, inside the same buffer, so a theme rendered to
// loop has no seam. Owns nothing: the samples belong to whoever set them, and nothing here
// allocates or frees, so it can run inside the sound device's callback.
#include <cstddef>
#include <cstdint>

namespace Engine {

class PcmLoop {
public:
    // Starts anew: from this frame (of samples still to come, when none are set yet), once or looping.
    void Start(std::size_t fromFrame, bool loop);
    // The samples to play; playing goes on from the position, wrapped into their length.
    // Null (or no frames) leaves it waiting: a waiting loop plays silence and still counts as playing.
    void SetSamples(const std::int16_t* samples, std::size_t frames, int channels);
    // Nothing plays any more: the samples are forgotten and it counts as ended.
    void Stop();

    void SetGain(float gain) { gain_ = gain > 0.0f ? (gain < 1.0f ? gain : 1.0f) : 0.0f; }
    [[nodiscard]] float Gain() const { return gain_; }
    // A paused loop adds nothing and keeps its position.
    void SetPaused(bool paused) { paused_ = paused; }
    [[nodiscard]] bool IsPaused() const { return paused_; }

    // Adds frames of the music into out (interleaved, the samples' channel count), saturating.
    void MixInto(std::int16_t* out, std::size_t frames);

    // The next frame to play.
    [[nodiscard]] std::size_t Position() const { return position_; }
    [[nodiscard]] bool HasSamples() const { return samples_ != nullptr; }
    // Played once to its end, or stopped.
    [[nodiscard]] bool Ended() const { return ended_; }

private:
    const std::int16_t* samples_ = nullptr;
    std::size_t frames_ = 0;
    int channels_ = 0;
    std::size_t position_ = 0;
    float gain_ = 1.0f;
    bool loop_ = false;
    bool paused_ = false;
    bool ended_ = true;
};

} // namespace Engine
