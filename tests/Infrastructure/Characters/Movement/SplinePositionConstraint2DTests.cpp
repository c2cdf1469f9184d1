/*
 * Checks a constraint that places an object on a spline at a fraction of its length each frame.
 * The tests set the fraction, run a frame and compare the world position, since the placing
 * happens in the frame and not in the setter. Open paths limit the fraction to 0 to 1, while loops
 * keep it as given and wrap it when placing. Further tests cover turning along the path, a
 * separate target and a missing path.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/SceneObject.h"
#include "Infrastructure/Characters/Movement/SplinePositionConstraint2D.h"

#include <gtest/gtest.h>
#include <string>

using namespace Engine;
using Hollowpine::Infrastructure::Characters::Movement::SplinePositionConstraint2D;
using Hollowpine::Timeline::Tweens::SplinePathComponent;

namespace {

// Compares x and y only; z plays no part in these checks.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// A straight road 10 units long, placed at (100, 50) in the world.
class SplinePositionConstraintTest : public ::testing::Test {
  protected:
    // The path points are local to the road, so a fraction f of this path lies at x = 100 + 10 * f
    // and y = 50 in the world.
    SplinePositionConstraintTest() {
        road.GetTransform().SetPosition({100, 50, 0});
        path = &road.AddComponent<SplinePathComponent>();
        path->path = SplinePath({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}});
        constraint = &point.AddComponent<SplinePositionConstraint2D>();
        constraint->spline = path;
    }

    // The application is declared before the objects, so it exists when they are created and is
    // destroyed after the other members.
    Application app;
    SceneObject& road = CreateObject("Road");
    SceneObject& point = CreateObject("MapPoint");
    SplinePathComponent* path = nullptr;
    SplinePositionConstraint2D* constraint = nullptr;
};

TEST_F(SplinePositionConstraintTest, TargetSitsAtTheFractionOfTheLengthEveryFrame) {
    constraint->SetPercentage(0.3f);
    app.RunFrame();
    // 0.3 of 10 units is 3, and the road starts at x = 100, which gives 103.
    ExpectNear(point.GetTransform().Position(), {103, 50, 0});
    constraint->SetPercentage(0.75f);
    app.RunFrame();
    ExpectNear(point.GetTransform().Position(), {107.5f, 50, 0});
    // The object is pushed away without touching the fraction, so only a constraint that writes
    // its position again in the next frame brings it back.
    point.GetTransform().SetPosition({0, 0, 0});
    app.RunFrame();
    ExpectNear(point.GetTransform().Position(), {107.5f, 50, 0}); // moved back onto the road
}

// A fraction to set and the value that must be read back after one frame, on an open or a closed
// path.
struct ClampCase {
    const char* name;
    bool closed;
    float set;
    float kept;
};

class SplinePositionClamp : public SplinePositionConstraintTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(SplinePositionClamp, OpenPathsClampAndKeepTheFractionLoopsUseItUnchanged) {
    const ClampCase& c = GetParam();
    if (c.closed) path->path = SplinePath({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
    constraint->SetPercentage(c.set);
    app.RunFrame();
    // The limited value replaces the one that was set: on an open path 1.4 reads back as 1 and -1
    // as 0, while a loop still reports 1.4.
    EXPECT_FLOAT_EQ(constraint->Percentage(), c.kept);
    ExpectNear(point.GetTransform().Position(), path->EvaluatePosition(c.kept));
}

INSTANTIATE_TEST_SUITE_P(Fractions, SplinePositionClamp,
                         ::testing::Values(ClampCase{"OpenAboveOne", false, 1.4f, 1.0f},
                                           ClampCase{"OpenDefaultMinusOne", false, -1.0f, 0.0f},
                                           ClampCase{"OpenInside", false, 0.5f, 0.5f},
                                           ClampCase{"LoopAboveOne", true, 1.4f, 1.4f},
                                           ClampCase{"LoopBelowZero", true, -0.25f, -0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplinePositionConstraintTest, LoopWrapsTheFractionWhenPlacing) {
    path->path = SplinePath({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
    constraint->SetPercentage(1.25f);
    app.RunFrame();
    // One full turn is dropped from 1.25, which leaves the point a quarter of the way round.
    ExpectNear(point.GetTransform().Position(), path->EvaluatePosition(0.25f));
}

TEST_F(SplinePositionConstraintTest, FacingTheDirectionTurnsTheRightAxisAlongThePath) {
    path->path = SplinePath({{0, 0, 0}, {0, 10, 0}}); // straight up
    constraint->faceDirection = true;
    constraint->SetPercentage(0.5f);
    app.RunFrame();
    // The right axis points along x when unrotated, so following a path that runs straight up
    // takes a turn of 90 degrees about z.
    EXPECT_NEAR(point.GetTransform().EulerAngles().z, 90.0f, 1e-2f);
    constraint->faceDirection = false;
    point.GetTransform().SetEulerAngles({0, 0, 10});
    app.RunFrame();
    EXPECT_NEAR(point.GetTransform().EulerAngles().z, 10.0f, 1e-3f) << "rotation is left alone without facing";
}

// Without a target the constraint moves its own object, as in the tests above. Once a target was
// given and then destroyed, it must not fall back to that, or the map point would jump onto the
// road.
TEST_F(SplinePositionConstraintTest, ExplicitTargetIsPlacedAndAGoneTargetIsNotReplacedByItself) {
    SceneObject& koala = CreateObject("Koala");
    constraint->target = &koala;
    constraint->SetPercentage(1.0f);
    app.RunFrame();
    ExpectNear(koala.GetTransform().Position(), {110, 50, 0});
    ExpectNear(point.GetTransform().Position(), {0, 0, 0});
    Destroy(&koala);
    // This frame lets the destruction take effect before a new fraction gives the constraint
    // something to place.
    app.RunFrame();
    constraint->SetPercentage(0.5f);
    app.RunFrame();
    ExpectNear(point.GetTransform().Position(), {0, 0, 0});
}

TEST_F(SplinePositionConstraintTest, WithoutAPathNothingMoves) {
    constraint->spline = nullptr;
    point.GetTransform().SetPosition({3, 4, 0});
    constraint->SetPercentage(1.4f);
    app.RunFrame();
    ExpectNear(point.GetTransform().Position(), {3, 4, 0});
    // The limit depends on the path being open or closed, so without a path 1.4 stays as it was
    // set.
    EXPECT_FLOAT_EQ(constraint->Percentage(), 1.4f);
}

} // namespace
