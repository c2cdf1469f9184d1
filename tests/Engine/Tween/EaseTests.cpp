/*
 * Checks the easing functions in two layers. Rules shared by the whole set, such as exact ends,
 * clamping and no jump near the ends, run over AllEases, so an ease added to that list is covered
 * without a new test. Separate tests then compare chosen eases with values from their formulas,
 * check In against Out, and confirm that the overshooting ones do leave the range 0 to 1.
 */
#include "Engine/Tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Engine {
namespace {

class EveryEase : public testing::TestWithParam<Ease> {};

// Compared without tolerance: a finished tween has to land on its target, not a rounding error
// beside it.
TEST_P(EveryEase, StartsExactlyAtZeroAndEndsExactlyAtOne) {
    EXPECT_EQ(Easing::Evaluate(GetParam(), 0.0f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(GetParam(), 1.0f), 1.0f);
}

TEST_P(EveryEase, ClampsProgressOutsideZeroToOne) {
    EXPECT_EQ(Easing::Evaluate(GetParam(), -0.5f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(GetParam(), 1.5f), 1.0f);
}

// The tolerance leaves room for steep but continuous eases: OutCirc starts like a square root and
// is already at about 0.0014 for a progress of 1e-6.
TEST_P(EveryEase, IsContinuousNearBothEnds) {
    // The pinned ends must not hide a jump in the formula.
    EXPECT_NEAR(Easing::Evaluate(GetParam(), 1e-6f), 0.0f, 0.01f);
    EXPECT_NEAR(Easing::Evaluate(GetParam(), 1 - 1e-6f), 1.0f, 0.01f);
}

// The ease names become test names, so Easing::Name must give each ease its own name, made of
// characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Eases, EveryEase, testing::ValuesIn(AllEases),
                         [](const testing::TestParamInfo<Ease>& info) { return std::string(Easing::Name(info.param)); });

// An ease, a progress and the value expected there; the progress need not be 0.5.
struct MidpointCase {
    Ease ease;
    float t;
    float expected;
};

class EaseValues : public testing::TestWithParam<MidpointCase> {};

TEST_P(EaseValues, MatchTheirFormula) {
    EXPECT_NEAR(Easing::Evaluate(GetParam().ease, GetParam().t), GetParam().expected, 1e-5f);
}

// The InOut cases are taken off centre to tell the halves apart. InOutQuad at 0.25 is 2 * 0.0625 =
// 0.125, and InOutCubic at 0.75 is 1 - 0.5³ / 2 = 0.9375. InBack is below 0 and OutBack above 1 by
// the same 0.0876975.
INSTANTIATE_TEST_SUITE_P(Formulas, EaseValues,
                         testing::Values(MidpointCase{Ease::Linear, 0.3f, 0.3f}, MidpointCase{Ease::InQuad, 0.5f, 0.25f},
                                         MidpointCase{Ease::OutQuad, 0.5f, 0.75f},
                                         MidpointCase{Ease::InOutQuad, 0.25f, 0.125f},
                                         MidpointCase{Ease::InCubic, 0.5f, 0.125f},
                                         MidpointCase{Ease::OutCubic, 0.5f, 0.875f},
                                         MidpointCase{Ease::InOutSine, 0.5f, 0.5f},
                                         MidpointCase{Ease::InSine, 0.5f, 0.29289322f},
                                         MidpointCase{Ease::OutSine, 0.5f, 0.70710678f},
                                         MidpointCase{Ease::InOutCubic, 0.75f, 0.9375f},
                                         MidpointCase{Ease::OutBounce, 0.5f, 0.765625f},
                                         MidpointCase{Ease::InBack, 0.5f, -0.0876975f},
                                         MidpointCase{Ease::OutBack, 0.5f, 1.0876975f}));

// Turning an In ease by half a turn about the centre gives its Out ease. For InQuad at 0.1 that is
// 0.01 = 1 - OutQuad(0.9) = 1 - 0.99.
TEST(Ease, InAndOutAreMirrorImages) {
    const std::pair<Ease, Ease> pairs[] = {{Ease::InSine, Ease::OutSine},   {Ease::InQuad, Ease::OutQuad},
                                           {Ease::InCubic, Ease::OutCubic}, {Ease::InQuart, Ease::OutQuart},
                                           {Ease::InQuint, Ease::OutQuint}, {Ease::InExpo, Ease::OutExpo},
                                           {Ease::InCirc, Ease::OutCirc},   {Ease::InBack, Ease::OutBack},
                                           {Ease::InBounce, Ease::OutBounce}};
    for (const auto& [in, out] : pairs) {
        for (float t : {0.1f, 0.35f, 0.6f, 0.9f}) {
            EXPECT_NEAR(Easing::Evaluate(in, t), 1 - Easing::Evaluate(out, 1 - t), 1e-5f)
                << Easing::Name(in) << " at " << t;
        }
    }
}

// Only the inside is sampled, at 0.01 to 0.99, because both ends are pinned. Clamping the result
// as well as the progress would flatten the overshoot and fail here.
TEST(Ease, OvershootingEasesLeaveTheUnitRangeInBetween) {
    float highest = 0;
    float lowest = 0;
    for (int k = 1; k < 100; ++k) {
        highest = std::max(highest, Easing::Evaluate(Ease::OutElastic, k / 100.0f));
        lowest = std::min(lowest, Easing::Evaluate(Ease::InBack, k / 100.0f));
    }
    EXPECT_GT(highest, 1.0f);
    EXPECT_LT(lowest, 0.0f);
}

} // namespace
} // namespace Engine
