/*
 * Checks a curve through control points, first by properties that should hold for every shape in a
 * table of open and closed paths, then by exact values on shapes simple enough to work out by
 * hand. Positions and directions are asked for by fraction of the path's length: 0 is the start,
 * and 1 is the end of an open path or the start again on a closed one. The single tests cover
 * straight lines, fractions outside that range, closing, repeated points and paths without length.
 */
#include "Engine/Spline/SplinePath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Engine {
namespace {

constexpr float PositionTolerance = 1e-3f;

// The tolerance applies to each axis separately, not to the distance between the points.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = PositionTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct PathCase {
    std::string name;
    std::vector<Vector3> points;
    bool closed;
};

class SplinePathShapes : public testing::TestWithParam<PathCase> {};

// UnevenSpacing puts a gap of about 0.22 next to one of about 5.6, TwoPoints has the fewest points
// that still give a length, and the triangle is the shape that leaves the z = 0 plane.
const PathCase Shapes[] = {
    {"Road", {{0, 0}, {2, 1}, {3, 4}, {6, 4}, {8, 1}}, false},
    {"UnevenSpacing", {{0, 0}, {0.2f, 0.1f}, {5, 3}, {5.3f, 3.2f}, {9, -2}}, false},
    {"TwoPoints", {{1, 1}, {4, 5}}, false},
    {"ClosedSquare", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, true},
    {"ClosedTriangleIn3D", {{0, 0, 0}, {3, 0, 1}, {1, 2, -1}}, true},
};

TEST_P(SplinePathShapes, PassesThroughEveryControlPoint) {
    const SplinePath path(GetParam().points, GetParam().closed);
    // No shape repeats a neighbouring point, so the path drops none and index i means the same
    // point in both lists.
    for (std::size_t i = 0; i < path.Points().size(); ++i) {
        SCOPED_TRACE("control point " + std::to_string(i));
        ExpectNear(path.EvaluatePosition(path.FractionAtControlPoint(i)), GetParam().points[i]);
    }
}

TEST_P(SplinePathShapes, ControlPointFractionsIncreaseFromStartToEnd) {
    const SplinePath path(GetParam().points, GetParam().closed);
    EXPECT_EQ(path.FractionAtControlPoint(0), 0.0f);
    for (std::size_t i = 1; i < path.Points().size(); ++i) {
        EXPECT_GT(path.FractionAtControlPoint(i), path.FractionAtControlPoint(i - 1));
    }
    const float last = path.FractionAtControlPoint(path.Points().size() - 1);
    // On a closed path the stretch back to the first point follows the last control point, so that
    // point lies before 1.
    if (GetParam().closed) {
        EXPECT_LT(last, 1.0f);
    } else {
        EXPECT_FLOAT_EQ(last, 1.0f);
    }
}

TEST_P(SplinePathShapes, EqualFractionStepsAreEqualDistances) {
    const SplinePath path(GetParam().points, GetParam().closed);
    constexpr int Steps = 200;
    const float expected = path.Length() / Steps;
    Vector3 previous = path.EvaluatePosition(0);
    for (int k = 1; k <= Steps; ++k) {
        const Vector3 current = path.EvaluatePosition(static_cast<float>(k) / Steps);
        // Measures the straight chord between samples, which is slightly shorter than the curve
        // where it bends; the 2% leaves room for that.
        EXPECT_NEAR(Vector3::Distance(previous, current), expected, expected * 0.02f) << "step " << k;
        previous = current;
    }
}

TEST_P(SplinePathShapes, DirectionIsTheUnitTangentOfTravel) {
    const SplinePath path(GetParam().points, GetParam().closed);
    const float h = 1e-3f;
    // The samples stay far enough from 0 and 1 for t - h and t + h to remain in range. At an end
    // of an open path one of them would be clamped.
    for (float t : {0.05f, 0.2f, 0.37f, 0.5f, 0.81f, 0.95f}) {
        SCOPED_TRACE("t = " + std::to_string(t));
        const Vector3 direction = path.EvaluateDirection(t);
        EXPECT_NEAR(direction.Magnitude(), 1.0f, 1e-4f);
        const Vector3 secant = (path.EvaluatePosition(t + h) - path.EvaluatePosition(t - h)).Normalized();
        ExpectNear(direction, secant, 1e-2f);
    }
}

// A straight line is the shortest way between two control points, so the chords are a lower bound.
// The upper bound catches loops and overshoot: the square has 16 of chords and must stay below 24.
TEST_P(SplinePathShapes, LengthIsAtLeastTheControlPolygonChords) {
    const SplinePath path(GetParam().points, GetParam().closed);
    const auto& p = GetParam().points;
    float chords = 0;
    for (std::size_t i = 1; i < p.size(); ++i) chords += Vector3::Distance(p[i - 1], p[i]);
    if (GetParam().closed) chords += Vector3::Distance(p.back(), p.front());
    EXPECT_GE(path.Length(), chords - 1e-3f);
    EXPECT_LT(path.Length(), chords * 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Paths, SplinePathShapes, testing::ValuesIn(Shapes),
                         [](const testing::TestParamInfo<PathCase>& info) { return info.param.name; });

TEST(SplinePath, StraightLineLengthIsTheDistanceBetweenItsEnds) {
    // Uneven spacing on purpose: the curve must not run back and forth along the line.
    const SplinePath path({{0, 0}, {1, 0}, {3, 0}, {6, 0}, {10, 0}});
    EXPECT_NEAR(path.Length(), 10.0f, 1e-4f);
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.77f, 1.0f}) {
        // Fraction 0.25 must give x = 2.5. Counting segments instead of distance would give x = 1,
        // the second of the five points.
        ExpectNear(path.EvaluatePosition(t), {10 * t, 0, 0});
    }
}

TEST(SplinePath, StraightLineDirectionPointsAlongTheLine) {
    const SplinePath path({{0, 0}, {3, 4}, {6, 8}});
    EXPECT_NEAR(path.Length(), 10.0f, 1e-4f);
    // The end (6, 8) lies 10 from the start, so the unit direction is (6/10, 8/10).
    for (float t : {0.0f, 0.3f, 0.5f, 1.0f}) ExpectNear(path.EvaluateDirection(t), {0.6f, 0.8f, 0}, 1e-5f);
}

TEST(SplinePath, OpenPathClampsFractionsOutsideZeroToOne) {
    const SplinePath path({{0, 0}, {2, 3}, {5, 1}});
    ExpectNear(path.EvaluatePosition(1.4f), {5, 1, 0});
    ExpectNear(path.EvaluatePosition(-0.5f), {0, 0, 0});
    EXPECT_FLOAT_EQ(path.NormalizeFraction(1.4f), 1.0f);
}

TEST(SplinePath, ClosedLoopWrapsFractions) {
    const SplinePath path({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, true);
    ExpectNear(path.EvaluatePosition(1.25f), path.EvaluatePosition(0.25f));
    // A negative fraction has to wrap upwards. std::fmod alone would leave -0.25, as it keeps the
    // sign.
    ExpectNear(path.EvaluatePosition(-0.25f), path.EvaluatePosition(0.75f));
    ExpectNear(path.EvaluatePosition(2.0f), {0, 0, 0});
    ExpectNear(path.EvaluatePosition(1.0f), path.EvaluatePosition(0.0f));
    ExpectNear(path.EvaluateDirection(1.1f), path.EvaluateDirection(0.1f), 1e-4f);
}

TEST(SplinePath, ClosedLoopJoinsSmoothlyAtItsStart) {
    const SplinePath path({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, true);
    const float e = 1e-4f;
    ExpectNear(path.EvaluateDirection(1 - e), path.EvaluateDirection(e), 1e-2f);
    // The neighbours of (0, 0) on the loop are (0, 4) and (4, 0). By symmetry the tangent runs
    // parallel to the line between them, (4, -4), which has unit length as (0.707, -0.707).
    ExpectNear(path.EvaluateDirection(0), {std::sqrt(0.5f), -std::sqrt(0.5f), 0}, 1e-4f);
    // The two points are e of the length apart along the curve; the factor 2 leaves room for
    // rounding.
    EXPECT_LT(Vector3::Distance(path.EvaluatePosition(1 - e), path.EvaluatePosition(0.0f)), path.Length() * 2 * e);
}

TEST(SplinePath, ClosingAPathAddsTheWayBack) {
    SplinePath path({{0, 0}, {4, 0}, {4, 4}});
    const float open = path.Length();
    path.SetClosed(true);
    EXPECT_TRUE(path.IsClosed());
    // The way back from (4, 4) to (0, 0) has a chord of 4√2, about 5.66, so closing must add at
    // least that much.
    EXPECT_GT(path.Length(), open + 4 * std::sqrt(2.0f) - 1e-3f);
}

TEST(SplinePath, RepeatedPointsAreDropped) {
    // The second (0, 0) and the second (5, 0) repeat their neighbours, and the last point repeats
    // the first across the closing seam. That leaves (0, 0), (5, 0) and (10, 0), and going out and
    // back takes at least 20.
    const SplinePath path({{0, 0}, {0, 0}, {5, 0}, {5, 0}, {10, 0}, {0, 0}}, true);
    EXPECT_EQ(path.Points().size(), 3u);
    EXPECT_TRUE(std::isfinite(path.Length()));
    EXPECT_GT(path.Length(), 20.0f - 1e-3f);
}

TEST(SplinePath, PathsWithoutLengthAnswerSafely) {
    const SplinePath empty;
    EXPECT_EQ(empty.Length(), 0.0f);
    ExpectNear(empty.EvaluatePosition(0.5f), {0, 0, 0});
    // Without length there is no tangent, so the x axis stands in and callers still get a unit
    // vector.
    ExpectNear(empty.EvaluateDirection(0.5f), {1, 0, 0});

    const SplinePath single({{2, 3, 1}});
    EXPECT_EQ(single.Length(), 0.0f);
    ExpectNear(single.EvaluatePosition(0.7f), {2, 3, 1});
    ExpectNear(single.EvaluateDirection(0.7f), {1, 0, 0});
}

TEST(SplinePath, NotANumberFractionGivesTheStart) {
    const SplinePath path({{1, 1}, {5, 1}});
    // Comparisons with NaN are false, so a clamp built on them can let it through; the start is
    // the required answer.
    ExpectNear(path.EvaluatePosition(std::nanf("")), {1, 1, 0});
}

} // namespace
} // namespace Engine
