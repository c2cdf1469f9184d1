/*
 * Checks how curve types turn a time from 0 to 1 into a progress value. The shared types are
 * compared with fixed numbers and closed forms, and the deceleration curve is also examined key by
 * key. Custom curves are tested on both sides of the rule that they start at 0,0 and end at 1,1. A
 * LogCapture in these evaluations shows whether an error was logged, so silence is tested as well
 * as the result.
 */
#include "Engine/Tween/TweenCurves.h"

#include "tests/Engine/Tween/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Engine {
namespace {

using Testing::LogCapture;

// The cubic Hermite polynomial from 0 to 1 with start tangent pi/2 and end tangent 0, multiplied
// out by powers of t. At t = 1 the terms add up to pi/2 - 2 + 3 - pi + pi/2 = 1.
double DecelerationFormula(double t) {
    const double halfPi = std::numbers::pi / 2;
    return (halfPi - 2) * t * t * t + (3 - std::numbers::pi) * t * t + halfPi * t;
}

struct CurveCase {
    const char* name;
    TweenType type;
    float t;
    double expected;
};

class SharedTweenCurves : public testing::TestWithParam<CurveCase> {};

TEST_P(SharedTweenCurves, HaveTheirDocumentedValues) {
    LogCapture log;
    EXPECT_NEAR(TweenCurves::Evaluate(GetParam().type, AnimationCurve{}, GetParam().t), GetParam().expected, 1e-6);
    EXPECT_TRUE(log.Lines().empty()); // the custom curve is not consulted for the shared types
}

// Harmonic is expected to follow 3t^2 - 2t^3, so a quarter gives 0.1875 - 0.03125 = 0.15625. The
// names become test names and have to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    Values, SharedTweenCurves,
    testing::Values(CurveCase{"LinearAtStart", TweenType::Linear, 0, 0},
                    CurveCase{"LinearAtMiddle", TweenType::Linear, 0.5f, 0.5},
                    CurveCase{"LinearAtEnd", TweenType::Linear, 1, 1},
                    CurveCase{"LinearAtQuarter", TweenType::Linear, 0.25f, 0.25},
                    CurveCase{"DecelerationAtStart", TweenType::Deceleration, 0, 0},
                    CurveCase{"DecelerationAtMiddle", TweenType::Deceleration, 0.5f, 0.6963495},
                    CurveCase{"DecelerationAtEnd", TweenType::Deceleration, 1, 1},
                    CurveCase{"DecelerationAtQuarter", TweenType::Deceleration, 0.25f, DecelerationFormula(0.25)},
                    CurveCase{"DecelerationAtThreeQuarters", TweenType::Deceleration, 0.75f, DecelerationFormula(0.75)},
                    CurveCase{"HarmonicAtStart", TweenType::Harmonic, 0, 0},
                    CurveCase{"HarmonicAtMiddle", TweenType::Harmonic, 0.5f, 0.5},
                    CurveCase{"HarmonicAtEnd", TweenType::Harmonic, 1, 1},
                    CurveCase{"HarmonicAtQuarter", TweenType::Harmonic, 0.25f, 3 * 0.0625 - 2 * 0.015625}),
    [](const testing::TestParamInfo<CurveCase>& info) { return std::string(info.param.name); });

TEST(TweenCurves, DecelerationMiddleMatchesItsClosedForm) {
    const double pi = std::numbers::pi;
    // The same polynomial at t = 0.5, about -0.0537 - 0.0354 + 0.7854 = 0.6963.
    const double expected = (pi / 2 - 2) / 8 + (3 - pi) / 4 + pi / 4;
    EXPECT_NEAR(TweenCurves::DecelerationCurve().Evaluate(0.5f), expected, 1e-6);
    EXPECT_NEAR(expected, 0.696, 5e-4);
}

TEST(TweenCurves, DecelerationIsBuiltFromTwoKeysWithTheRightAngleTangent) {
    const AnimationCurve& curve = TweenCurves::DecelerationCurve();
    ASSERT_EQ(curve.Length(), 2u);
    // The first key's inTangent is compared with itself, which leaves it open: no segment comes
    // before that key to use it.
    EXPECT_EQ(curve[0], (Keyframe{0, 0, curve[0].inTangent, 1.5707964f}));
    EXPECT_EQ(curve[1].time, 1);
    EXPECT_EQ(curve[1].value, 1);
    EXPECT_EQ(curve[1].inTangent, 0);
    EXPECT_EQ(TweenCurves::RightAngleInRads, 1.5707964f);
}

TEST(TweenCurves, NormalizedCustomCurveIsEvaluated) {
    LogCapture log;
    // The middle key lifts the curve to 0.9 at half time, well away from the 0.5 that Linear and
    // Harmonic give there.
    const AnimationCurve custom{{0, 0, 0, 0}, {0.5f, 0.9f, 0, 0}, {1, 1, 0, 0}};
    EXPECT_NEAR(TweenCurves::Evaluate(TweenType::Custom, custom, 0.5f), 0.9f, 1e-6f);
    EXPECT_NEAR(TweenCurves::Evaluate(TweenType::Custom, custom, 0.25f), custom.Evaluate(0.25f), 1e-6f);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(TweenCurves, AlmostNormalizedCustomCurveCounts) {
    LogCapture log;
    // Each end misses its mark by about a millionth, so the check has to use a tolerance instead
    // of exact equality.
    const AnimationCurve custom{{0.000001f, -0.000001f}, {1.000001f, 0.999999f}};
    EXPECT_TRUE(TweenCurves::IsNormalized(custom));
    EXPECT_GT(TweenCurves::Evaluate(TweenType::Custom, custom, 0.5f), 0.4f);
    EXPECT_TRUE(log.Lines().empty());
}

struct BadCurveCase {
    const char* name;
    AnimationCurve curve;
};

class NotNormalizedCustomCurve : public testing::TestWithParam<BadCurveCase> {};

TEST_P(NotNormalizedCustomCurve, LogsTheErrorOnEveryEvaluationAndGivesZero) {
    LogCapture log;
    EXPECT_FALSE(TweenCurves::IsNormalized(GetParam().curve));
    EXPECT_EQ(TweenCurves::Evaluate(TweenType::Custom, GetParam().curve, 0.5f), 0.0f);
    EXPECT_EQ(TweenCurves::Evaluate(TweenType::Custom, GetParam().curve, 1.0f), 0.0f);
    // One line for each Evaluate call: the error is repeated and not held back after the first,
    // and IsNormalized itself logs nothing.
    ASSERT_EQ(log.Lines().size(), 2u);
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.level, LogLevel::Error);
        EXPECT_EQ(line.message, "Custom Curve is not normalized.  Curve must start at 0,0 and end at 1,1.");
    }
}

// Each case breaks the rule in its own way: a wrong end value or time, a wrong start time or
// value, both values swapped, or no keys at all.
INSTANTIATE_TEST_SUITE_P(
    Curves, NotNormalizedCustomCurve,
    testing::Values(BadCurveCase{"EndsBelowOne", AnimationCurve{{0, 0}, {1, 0.9f}}},
                    BadCurveCase{"EndsLate", AnimationCurve{{0, 0}, {2, 1}}},
                    BadCurveCase{"StartsLate", AnimationCurve{{0.1f, 0}, {1, 1}}},
                    BadCurveCase{"StartsAboveZero", AnimationCurve{{0, 0.2f}, {1, 1}}},
                    BadCurveCase{"Reversed", AnimationCurve{{0, 1}, {1, 0}}},
                    BadCurveCase{"Empty", AnimationCurve{}}),
    [](const testing::TestParamInfo<BadCurveCase>& info) { return std::string(info.param.name); });

TEST(TweenCurves, SharedTypesIgnoreABrokenCustomCurve) {
    LogCapture log;
    const AnimationCurve broken{{0, 5}, {3, 7}};
    EXPECT_NEAR(TweenCurves::Evaluate(TweenType::Harmonic, broken, 0.5f), 0.5f, 1e-6f);
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
} // namespace Engine
