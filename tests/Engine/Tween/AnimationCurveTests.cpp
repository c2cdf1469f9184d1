/*
 * Checks how a curve evaluates between, at and outside its keys, and how it keeps them ordered
 * while they are edited. A key is written as time, value, in tangent, out tangent. A segment is a
 * cubic Hermite that uses the out tangent of its left key and the in tangent of its right key.
 */
#include "Engine/Tween/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace Engine {
namespace {

TEST(AnimationCurve, GivesTheKeyValuesAtTheKeys) {
    const AnimationCurve curve{{0, 1, 0, 2}, {1.5f, -2, 3, -1}, {4, 5, 0.5f, 0}};
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), -2);
    EXPECT_FLOAT_EQ(curve.Evaluate(4), 5);
}

struct HermiteCase {
    const char* name;
    Keyframe k0;
    Keyframe k1;
    float time;
    float expected;
};

class AnimationCurveHermite : public testing::TestWithParam<HermiteCase> {};

// At the middle of a segment h00 and h01 are 0.5, h10 is 0.125 and h11 is -0.125. For
// TangentsScaleWithSegmentLength that gives 0.125 * 1 * 2 + (-0.125) * (-1) * 2 = 0.5; without the
// factor dt it would be 0.25.
TEST_P(AnimationCurveHermite, InterpolatesWithTheKeysTangents) {
    const AnimationCurve curve{GetParam().k0, GetParam().k1};
    EXPECT_NEAR(curve.Evaluate(GetParam().time), GetParam().expected, 1e-5f);
}

// Expected values worked out by hand from h00 v0 + h10 m0 dt + h01 v1 + h11 m1 dt.
INSTANTIATE_TEST_SUITE_P(
    Segments, AnimationCurveHermite,
    testing::Values(HermiteCase{"FlatTangentsMidpoint", {0, 0, 0, 0}, {2, 4, 0, 0}, 1, 2},
                    HermiteCase{"FlatTangentsQuarter", {0, 0, 0, 0}, {1, 1, 0, 0}, 0.25f, 0.15625f},
                    HermiteCase{"SlopeTangentsAreAStraightLine", {0, 1, 2, 2}, {1, 3, 2, 2}, 0.3f, 1.6f},
                    HermiteCase{"BumpBetweenEqualValues", {0, 0, 0, 2}, {1, 0, -2, 0}, 0.5f, 0.5f},
                    HermiteCase{"TangentsScaleWithSegmentLength", {0, 0, 0, 1}, {2, 0, -1, 0}, 1, 0.5f},
                    HermiteCase{"OnlyOutTangentOfFirstKeyCounts", {0, 0, 99, 1}, {1, 1, 0, -99}, 0.5f, 0.625f}),
    [](const testing::TestParamInfo<HermiteCase>& info) { return std::string(info.param.name); });

// The end tangents of 5 would show at once if the curve were extended along its slope instead of
// held.
TEST(AnimationCurve, HoldsTheEndValuesOutsideItsKeys) {
    const AnimationCurve curve{{1, 2, 5, 5}, {3, 7, 5, 5}};
    EXPECT_FLOAT_EQ(curve.Evaluate(-10), 2);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.999f), 2);
    EXPECT_FLOAT_EQ(curve.Evaluate(3.001f), 7);
    EXPECT_FLOAT_EQ(curve.Evaluate(100), 7);
}

TEST(AnimationCurve, UsesTheSegmentAroundTheTime) {
    // Three keys; the middle key's in and out tangents differ, so each segment sees its own.
    const AnimationCurve curve{{0, 0, 0, 0}, {1, 1, 0, 4}, {2, 1, 0, 0}};
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-6f);
    // This segment leaves the middle key with its out tangent 4 and joins two equal values, so
    // only the h10 term lifts it above 1.
    EXPECT_NEAR(curve.Evaluate(1.5f), 1 + 0.125f * 4, 1e-6f);
}

TEST(AnimationCurve, KeepsKeysInTimeOrder) {
    const AnimationCurve curve{{2, 20}, {0, 0}, {1, 10}};
    ASSERT_EQ(curve.Length(), 3u);
    EXPECT_EQ(curve[0].time, 0);
    EXPECT_EQ(curve[1].time, 1);
    EXPECT_EQ(curve[2].time, 2);
}

// AddKey returns the new key's index, or -1 when the time is taken, leaving the old value 5 in
// place. After RemoveKey(1) the times are 0, 2, 3; moving the first key to 2.5 reorders them to 2,
// 2.5, 3, so MoveKey returns the new index 1.
TEST(AnimationCurve, AddKeyInsertsInOrderAndRefusesATakenTime) {
    AnimationCurve curve{{0, 0}, {2, 2}};
    EXPECT_EQ(curve.AddKey(1, 5), 1);
    EXPECT_EQ(curve.AddKey(1, 7), -1);
    EXPECT_EQ(curve.AddKey(3, 1), 3);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 5);
    curve.RemoveKey(1);
    EXPECT_EQ(curve.Length(), 3u);
    EXPECT_EQ(curve.MoveKey(0, {2.5f, 9}), 1u);
    EXPECT_EQ(curve[1].value, 9);
}

// An infinite tangent cannot go through the Hermite sum, so it makes the segment a step: the left
// value holds up to the next key, where the curve jumps to 5.
TEST(AnimationCurve, InfiniteTangentHoldsTheLeftValue) {
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve curve{{0, 1, 0, inf}, {1, 5, 0, 0}};
    EXPECT_FLOAT_EQ(curve.Evaluate(0.9f), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 5);
}

// No keys evaluate to 0, and a single key is a constant on both sides of its time.
TEST(AnimationCurve, EmptyAndSingleKeyCurves) {
    EXPECT_EQ(AnimationCurve{}.Evaluate(0.5f), 0.0f);
    const AnimationCurve single{{3, 4}};
    EXPECT_EQ(single.Evaluate(-1), 4.0f);
    EXPECT_EQ(single.Evaluate(10), 4.0f);
}

TEST(AnimationCurve, FactoryCurves) {
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 1);
    for (float t : {0.0f, 0.4f, 1.0f, 1.7f, 2.0f}) EXPECT_NEAR(line.Evaluate(t), t / 2, 1e-6f);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Flat tangents reduce the segment to 3t² - 2t³: 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0, 1, 3).Evaluate(0.5f), 3);
}

} // namespace
} // namespace Engine
