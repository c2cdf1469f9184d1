#include "Engine/Audio/PcmLoop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

namespace Engine {
namespace {

constexpr int Channels = 2;

// A stereo ramp: frame i is (i + 1, -(i + 1)), so every frame, and its place, can be told apart.
std::vector<std::int16_t> Ramp(std::size_t frames) {
    std::vector<std::int16_t> samples(frames * Channels);
    for (std::size_t i = 0; i < frames; ++i) {
        samples[i * 2] = static_cast<std::int16_t>(i + 1);
        samples[i * 2 + 1] = static_cast<std::int16_t>(-static_cast<int>(i + 1));
    }
    return samples;
}

// Mixes the given number of frames, buffer by buffer, into silence.
std::vector<std::int16_t> Play(PcmLoop& loop, std::size_t frames, std::size_t bufferFrames) {
    std::vector<std::int16_t> out(frames * Channels, 0);
    for (std::size_t at = 0; at < frames; at += bufferFrames)
        loop.MixInto(out.data() + at * Channels, std::min(bufferFrames, frames - at));
    return out;
}

// The frame of a ramp that out holds at a frame, as the ramp's index (or -1 for anything else).
long FrameAt(const std::vector<std::int16_t>& out, std::size_t frame) {
    const int left = out[frame * 2], right = out[frame * 2 + 1];
    return left > 0 && right == -left ? left - 1 : -1;
}

constexpr std::size_t LoopFrames = 100;

class PcmLoopSeam : public ::testing::TestWithParam<std::size_t> {};

// Whatever the buffer size against the loop's length, the frame after the last is the
// first: nothing is left out, doubled or silent at the seam, in any round.
TEST_P(PcmLoopSeam, TheFrameAfterTheLastIsTheFirst) {
    const auto samples = Ramp(LoopFrames);
    PcmLoop loop;
    loop.Start(0, true);
    loop.SetSamples(samples.data(), LoopFrames, Channels);
    const std::size_t frames = LoopFrames * 3 + 17;
    const auto out = Play(loop, frames, GetParam());
    for (std::size_t frame = 0; frame < frames; ++frame)
        ASSERT_EQ(FrameAt(out, frame), static_cast<long>(frame % LoopFrames)) << "at frame " << frame;
    EXPECT_EQ(loop.Position(), frames % LoopFrames);
    EXPECT_FALSE(loop.Ended());
}

INSTANTIATE_TEST_SUITE_P(BufferSizes, PcmLoopSeam,
                         ::testing::Values(1, 7, LoopFrames - 1, LoopFrames, LoopFrames + 1, LoopFrames * 3),
                         [](const auto& info) { return "Buffer" + std::to_string(info.param); });

struct StartCase {
    const char* name;
    std::size_t from;
    bool loop;
    long first;       // the first frame heard, -1 for none
    bool endsAtOnce;
};

class PcmLoopStart : public ::testing::TestWithParam<StartCase> {};

// The music goes on from where it was after the device was closed for a silence: from
// inside the loop, or from past its end (a position kept from a longer piece).
TEST_P(PcmLoopStart, StartsFromItsFrameAndWraps) {
    const auto& c = GetParam();
    const auto samples = Ramp(LoopFrames);
    PcmLoop loop;
    loop.Start(c.from, c.loop);
    loop.SetSamples(samples.data(), LoopFrames, Channels);
    EXPECT_EQ(loop.Ended(), c.endsAtOnce);
    const auto out = Play(loop, LoopFrames + 1, 64);
    EXPECT_EQ(FrameAt(out, 0), c.first);
    if (c.loop) {
        const auto first = static_cast<std::size_t>(c.first);
        EXPECT_EQ(FrameAt(out, LoopFrames - 1 - first), static_cast<long>(LoopFrames - 1));
        EXPECT_EQ(FrameAt(out, LoopFrames - first), 0) << "after the last frame comes the first";
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, PcmLoopStart,
                         ::testing::Values(StartCase{"LoopFromTheStart", 0, true, 0, false},
                                           StartCase{"LoopFromInside", 37, true, 37, false},
                                           StartCase{"LoopFromPastTheEnd", LoopFrames + 3, true, 3, false},
                                           StartCase{"OnceFromInside", 37, false, 37, false},
                                           StartCase{"OnceFromPastTheEnd", LoopFrames + 3, false, -1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PcmLoop, PlayedOnceItEndsAfterItsLastFrameAndLeavesTheRestSilent) {
    const auto samples = Ramp(LoopFrames);
    PcmLoop loop;
    loop.Start(0, false);
    loop.SetSamples(samples.data(), LoopFrames, Channels);
    const auto out = Play(loop, LoopFrames + 50, 30);
    EXPECT_EQ(FrameAt(out, LoopFrames - 1), static_cast<long>(LoopFrames - 1));
    for (std::size_t i = LoopFrames * Channels; i < out.size(); ++i) ASSERT_EQ(out[i], 0) << "at sample " << i;
    EXPECT_TRUE(loop.Ended());
}

// While its samples are decoded the music waits in silence, still playing, and then
// starts from the frame it was started at, not from where the clock would be.
TEST(PcmLoop, WaitsSilentlyForItsSamples) {
    PcmLoop loop;
    loop.Start(5, true);
    const auto silent = Play(loop, 300, 64);
    EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [](std::int16_t s) { return s == 0; }));
    EXPECT_FALSE(loop.Ended());
    EXPECT_FALSE(loop.HasSamples());
    const auto samples = Ramp(LoopFrames);
    loop.SetSamples(samples.data(), LoopFrames, Channels);
    EXPECT_EQ(FrameAt(Play(loop, 1, 1), 0), 5);
}

TEST(PcmLoop, AddsAtItsGainOntoWhatIsThereAndSaturates) {
    const std::vector<std::int16_t> samples = {1000, -1001, 30000, -30000};
    PcmLoop loop;
    loop.Start(0, true);
    loop.SetSamples(samples.data(), 2, Channels);
    loop.SetGain(0.5f);
    std::vector<std::int16_t> out = {10, 10, 10000, -10000};
    loop.MixInto(out.data(), 2);
    EXPECT_EQ(out, (std::vector<std::int16_t>{510, -490, 25000, -25000}));
    loop.SetGain(1.0f);
    out = {0, 0, 10000, -10000};
    loop.MixInto(out.data(), 2);
    EXPECT_EQ(out, (std::vector<std::int16_t>{1000, -1001, 32767, -32768}));
    loop.SetGain(3.0f);
    EXPECT_EQ(loop.Gain(), 1.0f) << "a gain above full is full";
}

TEST(PcmLoop, PausedOrSilentItAddsNothing_PausedItKeepsItsPlace) {
    const auto samples = Ramp(LoopFrames);
    PcmLoop loop;
    loop.Start(10, true);
    loop.SetSamples(samples.data(), LoopFrames, Channels);
    loop.SetPaused(true);
    auto out = Play(loop, 40, 16);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::int16_t s) { return s == 0; }));
    EXPECT_EQ(loop.Position(), 10u);
    loop.SetPaused(false);
    loop.SetGain(0.0f);
    out = Play(loop, 40, 16);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::int16_t s) { return s == 0; }));
    EXPECT_EQ(loop.Position(), 50u) << "switched down, the music goes on in silence";
}

TEST(PcmLoop, StoppedItForgetsItsSamplesAndEnds) {
    const auto samples = Ramp(LoopFrames);
    PcmLoop loop;
    loop.Start(0, true);
    loop.SetSamples(samples.data(), LoopFrames, Channels);
    loop.Stop();
    EXPECT_TRUE(loop.Ended());
    EXPECT_FALSE(loop.HasSamples());
    const auto out = Play(loop, 10, 10);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::int16_t s) { return s == 0; }));
}

} // namespace
} // namespace Engine
