/*
 * Adds 16-bit music into a buffer that may already hold sound, carrying the position from call to
 * call. Start and SetSamples may come in either order; once both have run, the position lies
 * inside the samples or the play has ended, which MixInto relies on. Nothing locks here, so
 * callers on different threads must serialize their calls.
 */
#include "Engine/Audio/PcmLoop.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {
namespace {

// Clips rather than wraps: 30000 + 10000 gives 32767.
std::int16_t Saturate(std::int32_t value) {
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, std::numeric_limits<std::int16_t>::min(),
                                                             std::numeric_limits<std::int16_t>::max()));
}

} // namespace

void PcmLoop::Start(std::size_t fromFrame, bool loop) {
    position_ = fromFrame;
    loop_ = loop;
    ended_ = false;
    // Runs the range check again, as the new position may lie past the end.
    if (samples_ != nullptr) SetSamples(samples_, frames_, channels_);
}

void PcmLoop::SetSamples(const std::int16_t* samples, std::size_t frames, int channels) {
    if (samples == nullptr || frames == 0 || channels <= 0) {
        samples_ = nullptr;
        frames_ = 0;
        return;
    }
    samples_ = samples;
    frames_ = frames;
    channels_ = channels;
    // A position kept from longer samples (or a resume past the end) comes round again.
    if (position_ >= frames_) {
        if (loop_) {
            // With 10 frames, position 23 becomes 3.
            position_ %= frames_;
        } else {
            position_ = frames_;
            ended_ = true;
        }
    }
}

void PcmLoop::Stop() {
    samples_ = nullptr;
    frames_ = 0;
    ended_ = true;
}

void PcmLoop::MixInto(std::int16_t* out, std::size_t frames) {
    if (ended_ || paused_ || samples_ == nullptr) return;
    const auto channels = static_cast<std::size_t>(channels_);
    // Full level adds the samples as they are, so a theme comes out bit for bit.
    const bool unity = gain_ >= 1.0f;
    while (frames > 0 && !ended_) {
        // Never 0, since position_ stays below frames_ until the end. With 5 frames, position 3
        // and 4 wanted, a loop mixes 2, wraps, then mixes 2 more.
        const std::size_t run = std::min(frames, frames_ - position_);
        const std::int16_t* from = samples_ + position_ * channels;
        const std::size_t count = run * channels;
        // At zero gain only the mixing is skipped; the position still advances.
        if (gain_ > 0.0f) {
            for (std::size_t i = 0; i < count; ++i) {
                const std::int32_t sample =
                    unity ? from[i] : static_cast<std::int32_t>(std::lrint(static_cast<float>(from[i]) * gain_));
                out[i] = Saturate(out[i] + sample);
            }
        }
        out += count;
        frames -= run;
        position_ += run;
        if (position_ == frames_) {
            if (loop_)
                position_ = 0;
            else
                ended_ = true;
        }
    }
}

} // namespace Engine
