/*
 * Checks the arithmetic of a single clip and the blending of neighbours on a track. A clip's
 * weight comes from its range and its fades, which are either set by hand with SetEase or derived
 * from overlaps by UpdateBlends. UpdateBlends has to run after the clips are placed, since it
 * works from their final positions.
 */
#include "Engine/Timeline/TrackAsset.h"
#include "TimelineTestSupport.h"

#include <gtest/gtest.h>

using namespace Engine;
using TimelineTests::RecordingClip;

namespace {

struct WeightCase {
    const char* name;
    double easeIn, easeOut, time;
    float expected;
};

class ClipWeight : public ::testing::TestWithParam<WeightCase> {};

// The clip covers 1 to 3. A fade-out of 1 therefore starts at 2, and at 2.25 a quarter of it is
// gone, leaving 0.75.
TEST_P(ClipWeight, FollowsFadesAndClipRange) {
    const auto& c = GetParam();
    TimelineClip clip;
    clip.start = 1;
    clip.duration = 2;
    clip.SetEase(c.easeIn, c.easeOut);
    EXPECT_NEAR(clip.WeightAt(c.time, true), c.expected, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Timeline, ClipWeight,
                         ::testing::Values(WeightCase{"BeforeStart", 0, 0, 0.5, 0}, WeightCase{"AtStart", 0, 0, 1, 1},
                                           WeightCase{"Inside", 0, 0, 2, 1}, WeightCase{"AfterEnd", 0, 0, 3.5, 0},
                                           WeightCase{"HalfWayIntoFadeIn", 1, 0, 1.5, 0.5},
                                           WeightCase{"QuarterIntoFadeOut", 0, 1, 2.25, 0.75},
                                           WeightCase{"AtEndOfFadeOut", 0, 1, 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class BlendingClip final : public ClipAsset {
public:
    std::unique_ptr<ClipBehaviour> CreateBehaviour(const IExposedPropertyTable&) override { return std::make_unique<ClipBehaviour>(); }
    ClipCaps ClipCapabilities() const override { return ClipCaps::Blending; }
};

// The clips cover 0 to 2 and 1 to 3, so they share one second. At 1.75 the fade is three quarters
// done: 0.25 and 0.75, which add up to 1. The first reference is still read after the second
// AddClip, so a track must keep references to its clips valid as it grows.
TEST(TimelineClip, OverlappingBlendingClipsCrossFadeOverTheOverlap) {
    TrackAsset track("Blend");
    auto& first = track.AddClip(std::make_shared<BlendingClip>(), 0, 2);
    auto& second = track.AddClip(std::make_shared<BlendingClip>(), 1, 2);
    track.UpdateBlends();
    EXPECT_DOUBLE_EQ(first.blendOutDuration, 1);
    EXPECT_DOUBLE_EQ(second.blendInDuration, 1);
    EXPECT_NEAR(first.WeightAt(1.75, true), 0.25f, 1e-6);
    EXPECT_NEAR(second.WeightAt(1.75, true), 0.75f, 1e-6);
}

// RecordingClip does not declare ClipCaps::Blending, so the same overlap leaves both clips at full
// weight.
TEST(TimelineClip, ClipsThatCannotBlendDoNotCrossFade) {
    TrackAsset track("NoBlend");
    track.AddClip<RecordingClip>(0, 2);
    track.AddClip<RecordingClip>(1, 2);
    track.UpdateBlends();
    EXPECT_FLOAT_EQ(track.Clip(0).WeightAt(1.75, true), 1);
    EXPECT_FLOAT_EQ(track.Clip(1).WeightAt(1.75, true), 1);
}

// Local time is clip-in plus elapsed time times speed: 0.5 + 0.25 * 2 = 1. The local duration
// counts the clip-in too: 0.5 + 1 * 2 = 2.5.
TEST(TimelineClip, LocalTimeFollowsClipInAndSpeed) {
    TimelineClip clip;
    clip.start = 2;
    clip.duration = 1;
    clip.SetClipIn(0.5).SetTimeScale(2);
    EXPECT_DOUBLE_EQ(clip.ToLocalTime(2.25), 1.0);
    EXPECT_DOUBLE_EQ(clip.LocalDuration(), 2.5);
}

} // namespace
