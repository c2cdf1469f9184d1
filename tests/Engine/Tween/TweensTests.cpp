/*
 * Runs tweens through the whole engine: an Application ticks frames, Tweens creates and tracks the
 * motions, and Await turns a tween's outcome into a task. The Application is made first in each
 * test, since scene objects and tweens belong to its run. Completion makes the task succeed, while
 * a kill or a destroyed target cancels it. Tests count frames of 1/60 s to pin down the frame on
 * which a tween ends.
 */
#include "Engine/Tween/Tweens.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace Engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Tweens, MoveIsTickedByTheFrameLoopAndItsTaskCompletesAtTheEnd) {
    Application app;
    Transform& text = CreateObject("Text").GetTransform();
    auto tween = Tweens::Move(text, {10, 0, 0}, 0.5f);
    tween->SetEase(Ease::Linear);
    auto done = Tweens::Await(tween);

    // 15 frames are 0.25 s, half of the duration. After 14 more the tween is one frame short, so
    // the task must still be open.
    app.RunFrames(15);
    ExpectNear(text.Position(), {5, 0, 0});
    app.RunFrames(14);
    EXPECT_FALSE(done.IsCompleted());
    app.RunFrames(1); // 30 frames of 1/60 s
    EXPECT_TRUE(done.IsCompletedSuccessfully());
    EXPECT_EQ(text.Position(), (Vector3{10, 0, 0}));
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST(Tweens, DelayedMoveCompletesAfterDelayPlusDuration) {
    Application app;
    Transform& text = CreateObject("Text").GetTransform();
    bool completed = false;
    Tweens::Move(text, {0, 4, 0}, 0.5f)->SetDelay(0.5f).OnComplete([&] { completed = true; });
    // These 30 frames use up the 0.5 s delay exactly and leave no time for movement; the 30 that
    // follow are the duration.
    app.RunFrames(30);
    EXPECT_EQ(text.Position(), (Vector3{0, 0, 0}));
    app.RunFrames(29);
    EXPECT_FALSE(completed);
    app.RunFrames(1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(text.Position(), (Vector3{0, 4, 0}));
}

// The parent stands at x = 100, so the two kinds of move end apart: a world target of 10 is -90 in
// local terms, and a local target of 10 is 110 in the world.
TEST(Tweens, WorldAndLocalMovesRespectTheParent) {
    Application app;
    SceneObject& parent = CreateObject("Panel");
    parent.GetTransform().SetPosition({100, 0, 0});
    Transform& world = CreateObject("World", &parent).GetTransform();
    Transform& local = CreateObject("Local", &parent).GetTransform();
    Tweens::Move(world, {10, 0, 0}, 0.1f);
    Tweens::MoveLocal(local, {10, 0, 0}, 0.1f);
    app.RunFor(0.2);
    ExpectNear(world.Position(), {10, 0, 0});
    ExpectNear(world.LocalPosition(), {-90, 0, 0});
    ExpectNear(local.LocalPosition(), {10, 0, 0});
    ExpectNear(local.Position(), {110, 0, 0});
}

TEST(Tweens, ShakeMovesTheLocalPositionWithinStrengthAndReturnsExactly) {
    Application app;
    SceneObject& parent = CreateObject("TaskLine");
    // With the parent away from the origin, a shake that mixed up local and world positions would
    // miss the start value.
    parent.GetTransform().SetPosition({-50, 20, 0});
    Transform& text = CreateObject("Text", &parent).GetTransform();
    const Vector3 start{3, 4, 0};
    text.SetLocalPosition(start);
    auto done = Tweens::Await(Tweens::ShakePosition(text, 1.0f, {28, 0, 0}));

    float largest = 0;
    // 59 frames stop one short of the 1 s duration; the single frame after the loop has to restore
    // the position and finish the task.
    for (int frame = 0; frame < 59; ++frame) {
        app.RunFrame();
        largest = std::max(largest, std::fabs(text.LocalPosition().x - start.x));
        EXPECT_EQ(text.LocalPosition().y, start.y);
    }
    EXPECT_FALSE(done.IsCompleted());
    EXPECT_LE(largest, 28.0f + 1e-4f);
    // 14 is half of the strength, so a shake that barely moves fails too.
    EXPECT_GT(largest, 14.0f);
    app.RunFrame();
    EXPECT_TRUE(done.IsCompletedSuccessfully());
    EXPECT_EQ(text.LocalPosition(), start);
}

TEST(Tweens, DestroyingTheTargetKillsItsTweenAndCancelsTheTask) {
    Application app;
    SceneObject& point = CreateObject("MapPoint");
    auto tween = Tweens::ShakePosition(point.GetTransform(), 0.5f, {28, 0, 0});
    auto done = Tweens::Await(tween);
    app.RunFrames(5);
    Destroy(&point);
    // The tween finds out that its target is gone when it is next ticked. The shared pointer keeps
    // the tween itself readable afterwards.
    app.RunFrames(2);
    EXPECT_TRUE(tween->IsKilled());
    EXPECT_TRUE(done.IsCanceled());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST(Tweens, KillStopsTheTweensOfOneTransformOnly) {
    Application app;
    Transform& a = CreateObject("A").GetTransform();
    Transform& b = CreateObject("B").GetTransform();
    auto doneA = Tweens::Await(Tweens::Move(a, {1, 0, 0}, 1.0f));
    auto doneB = Tweens::Await(Tweens::Move(b, {1, 0, 0}, 0.5f));
    app.RunFrames(3);
    // Kill returns how many tweens it stopped. The task is cancelled at once, with no further
    // frame needed.
    EXPECT_EQ(Tweens::Kill(a), 1u);
    EXPECT_TRUE(doneA.IsCanceled());
    // The other tween has already run 3 frames, so another 0.5 s is more than enough for it to
    // finish.
    app.RunFor(0.5);
    EXPECT_TRUE(doneB.IsCompletedSuccessfully());
}

TEST(Tweens, GameTimeFollowsTheTimeScaleAndUnscaledTimeDoesNot) {
    Application app;
    Transform& game = CreateObject("Game").GetTransform();
    Transform& unscaled = CreateObject("Unscaled").GetTransform();
    Tweens::Move(game, {1, 0, 0}, 0.5f);
    Tweens::Move(unscaled, {1, 0, 0}, 0.5f)->SetTimeKind(TimeKind::Unscaled);
    // A scale of 0 stops game time, yet 30 frames still supply 0.5 s of unscaled time, enough to
    // complete the second tween.
    Time::SetTimeScale(0);
    app.RunFrames(30);
    Time::SetTimeScale(1);
    EXPECT_EQ(game.Position(), (Vector3{0, 0, 0}));
    EXPECT_EQ(unscaled.Position(), (Vector3{1, 0, 0}));
}

TEST(Tweens, PathMoveFollowsThePathAndFacesAlongIt) {
    Application app;
    Transform& pointer = CreateObject("Pointer").GetTransform();
    auto road = std::make_shared<SplinePath>(std::vector<Vector3>{{0, 0}, {0, 5}, {0, 10}});
    // The road runs straight up for 10 units, so fraction 0.8 ends at y = 8, and facing along +y
    // is a turn of 90 degrees about z.
    auto done = Tweens::Await(Tweens::MoveAlongPath(pointer, road, 0.2f, 0.8f, 0.5f, true));
    app.RunFor(0.5);
    EXPECT_TRUE(done.IsCompletedSuccessfully());
    ExpectNear(pointer.Position(), {0, 8, 0});
    EXPECT_NEAR(pointer.EulerAngles().z, 90.0f, 1e-3f);
}

TEST(Tweens, PathMoveWithoutFacingKeepsTheRotation) {
    Application app;
    Transform& pointer = CreateObject("Pointer").GetTransform();
    pointer.SetEulerAngles({0, 0, 15});
    auto road = std::make_shared<SplinePath>(std::vector<Vector3>{{0, 0}, {0, 10}});
    // Without the last argument facing is off, and the 15 degrees set before must survive the
    // move.
    Tweens::MoveAlongPath(pointer, road, 0, 1, 0.2f);
    app.RunFor(0.3);
    ExpectNear(pointer.Position(), {0, 10, 0});
    EXPECT_NEAR(pointer.EulerAngles().z, 15.0f, 1e-3f);
}

TEST(Tweens, ANewRunDropsOldTweensAndStillTicksNewOnes) {
    {
        Application first;
        Transform& old = CreateObject("Old").GetTransform();
        // With 10 s to run, this tween is still active when the first Application is destroyed at
        // the end of the block.
        Tweens::Move(old, {1, 0, 0}, 10.0f);
        first.RunFrames(2);
    }
    Application second;
    Transform& fresh = CreateObject("Fresh").GetTransform();
    auto done = Tweens::Await(Tweens::Move(fresh, {2, 0, 0}, 0.1f));
    // The count of 1 shows that the old tween did not carry over into the second run.
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
    second.RunFor(0.2);
    EXPECT_TRUE(done.IsCompletedSuccessfully());
    EXPECT_EQ(fresh.Position(), (Vector3{2, 0, 0}));
}

// Await on a tween that is already over gives a task that is already settled: success after
// Complete, cancelled after Kill, and success for a null tween.
TEST(Tweens, AwaitingAFinishedTween) {
    Application app;
    Transform& t = CreateObject("T").GetTransform();
    auto completed = Tweens::Move(t, {1, 0, 0}, 0.1f);
    completed->Complete();
    EXPECT_TRUE(Tweens::Await(completed).IsCompletedSuccessfully());
    auto killed = Tweens::Move(t, {1, 0, 0}, 0.1f);
    killed->Kill();
    EXPECT_TRUE(Tweens::Await(killed).IsCanceled());
    EXPECT_TRUE(Tweens::Await(nullptr).IsCompletedSuccessfully());
}

TEST(SetRightAxis, TurnsAboutZToTheDirection) {
    Application app;
    Transform& t = CreateObject("T").GetTransform();
    SetRightAxis(t, {0, -1, 0});
    EXPECT_NEAR(t.EulerAngles().z, -90.0f, 1e-3f);
    // A zero vector has no angle, so the call leaves the rotation at the -90 degrees set before.
    SetRightAxis(t, {0, 0, 0});
    EXPECT_NEAR(t.EulerAngles().z, -90.0f, 1e-3f);
}

} // namespace
} // namespace Engine
