/*
 * Drives the position, shake and path tweeners by hand with chosen time steps, without a running
 * application. A Target supplies the getter and setter that a tweener reads its start from and
 * writes its result to. Advance returns true while the tween has more to do and false on the step
 * that ends it, so loops over it stop with the final position already written. The runner tests
 * add several tweens to one TweenRunner and check its two clocks, its list of active tweens and
 * its handling of callbacks that throw.
 */
#include "Engine/Tween/PathTweener.h"
#include "Engine/Tween/PositionTweener.h"
#include "Engine/Tween/ShakeTweener.h"
#include "Engine/Tween/TweenRunner.h"

#include "tests/Engine/Tween/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Engine {
namespace {

using Testing::LogCapture;

constexpr float Frame = 1.0f / 60.0f;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A stand-in for a transform: a position and a count of writes.
struct Target {
    Vector3 position;
    // Tells a tween that wrote nothing apart from one that wrote the value already there.
    int writes = 0;
    // Getter and Setter capture the address of this Target, so it must stay in place and outlive
    // any use of the tween built from them.
    PositionTweener::Getter Getter() {
        return [this] { return position; };
    }
    PositionTweener::Setter Setter() {
        return [this](const Vector3& p) {
            position = p;
            ++writes;
        };
    }
};

std::shared_ptr<PositionTweener> Move(Target& target, Vector3 to, float duration) {
    return std::make_shared<PositionTweener>(target.Getter(), target.Setter(), to, duration);
}

TEST(PositionTweener, WaitsForItsDelayThenMovesOverItsDuration) {
    Target target{{0, 0, 0}};
    auto tween = Move(target, {10, 0, 0}, 1.0f);
    tween->SetDelay(0.5f).SetEase(Ease::Linear);

    // Four steps of 0.1 s stay below the 0.5 s delay, so the tween is alive but has not written
    // anything yet.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(tween->Advance(0.1f));
    EXPECT_EQ(target.writes, 0);
    EXPECT_EQ(tween->State(), TweenState::Delayed);

    EXPECT_TRUE(tween->Advance(0.2f)); // 0.1 s of delay left, 0.1 s of playback
    EXPECT_EQ(tween->State(), TweenState::Playing);
    EXPECT_NEAR(target.position.x, 1.0f, 1e-4f);

    // Playback is now at 0.1 + 0.4 = 0.5 s of 1 s, halfway to x = 10.
    EXPECT_TRUE(tween->Advance(0.4f));
    EXPECT_NEAR(target.position.x, 5.0f, 1e-4f);
    EXPECT_NEAR(tween->Progress(), 0.5f, 1e-5f);
}

TEST(PositionTweener, LandsExactlyOnTheTargetAndCompletesOnce) {
    Target target{{0.1f, 0.2f, 0.3f}};
    int completions = 0;
    Vector3 atCompletion;
    auto tween = Move(target, {1.7f, -3.3f, 0.9f}, 0.5f);
    // OutBack runs past the target before settling, which makes exact equality at the end a real
    // demand. The callback copies the position to show that the final write comes before
    // completion is reported.
    tween->SetEase(Ease::OutBack).OnComplete([&] {
        ++completions;
        atCompletion = target.position;
    });

    int frames = 0;
    while (tween->Advance(Frame)) ++frames;
    // The loop body counts the steps that returned true; the finishing step returned false, hence
    // the extra one.
    EXPECT_EQ(frames + 1, 30); // 0.5 s at 60 frames per second
    EXPECT_EQ(target.position, (Vector3{1.7f, -3.3f, 0.9f}));
    EXPECT_EQ(atCompletion, target.position);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(tween->IsComplete());
    // Advancing a finished tween returns false again and does not repeat the callback.
    EXPECT_FALSE(tween->Advance(Frame));
    EXPECT_EQ(completions, 1);
}

struct EaseCase {
    Ease ease;
    float expectedFraction; // of the way at half the duration
};

class PositionTweenerEase : public testing::TestWithParam<EaseCase> {};

TEST_P(PositionTweenerEase, ShapesTheMotion) {
    Target target{{0, 0, 0}};
    auto tween = Move(target, {0, 8, 0}, 2.0f);
    tween->SetEase(GetParam().ease);
    // Half of the 2 s duration, where the easing functions differ clearly from each other.
    tween->Advance(1.0f);
    EXPECT_NEAR(target.position.y, 8 * GetParam().expectedFraction, 1e-4f);
}

// At t = 0.5 the fractions are t, t^2 = 0.25, 1 - (1 - t)^2 = 0.75 and t^3 = 0.125.
INSTANTIATE_TEST_SUITE_P(Eases, PositionTweenerEase,
                         testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InQuad, 0.25f},
                                         EaseCase{Ease::OutQuad, 0.75f}, EaseCase{Ease::InCubic, 0.125f}));

TEST(PositionTweener, WithoutAnEaseUsesTheDefaultEase) {
    Target target{{0, 0, 0}};
    auto tween = Move(target, {4, 0, 0}, 1.0f);
    tween->Advance(0.3f);
    EXPECT_NEAR(target.position.x, 4 * Easing::Evaluate(DefaultEase, 0.3f), 1e-5f);
}

TEST(PositionTweener, CurveEaseReplacesTheEaseFunction) {
    Target target{{0, 0, 0}};
    auto tween = Move(target, {10, 0, 0}, 1.0f);
    // This curve reaches 1 at half time and stays there, so the target is already at x = 10 after
    // 0.5 s of a 1 s tween.
    tween->SetEase(AnimationCurve{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 1, 0, 0}});
    tween->Advance(0.5f);
    EXPECT_NEAR(target.position.x, 10.0f, 1e-4f);
}

// The start value is read when the delay runs out, not when the tween is made. Two steps of 0.25 s
// use up the delay with the target at 6, and half of the way from 6 to 10 is 8.
TEST(PositionTweener, StartsFromWherePositionIsWhenTheDelayEnds) {
    Target target{{0, 0, 0}};
    auto tween = Move(target, {10, 0, 0}, 1.0f);
    tween->SetDelay(0.5f).SetEase(Ease::Linear);
    tween->Advance(0.25f);
    target.position = {6, 0, 0}; // moved by something else during the delay
    tween->Advance(0.25f);
    tween->Advance(0.5f);
    EXPECT_NEAR(target.position.x, 8.0f, 1e-4f);
    EXPECT_EQ(tween->StartValue(), (Vector3{6, 0, 0}));
}

// From replaces the value the getter would give: halfway from 0 to 10 is 5, although the target
// stands at 100.
TEST(PositionTweener, ExplicitStartIsUsed) {
    Target target{{100, 100, 0}};
    auto tween = Move(target, {10, 0, 0}, 1.0f);
    tween->From({0, 0, 0}).SetEase(Ease::Linear);
    tween->Advance(0.5f);
    ExpectNear(target.position, {5, 0, 0});
}

TEST(PositionTweener, ZeroDurationCompletesOnItsFirstStep) {
    Target target{{0, 0, 0}};
    bool completed = false;
    auto tween = Move(target, {3, 0, 0}, 0.0f);
    tween->OnComplete([&] { completed = true; });
    // A step of zero length is enough, so a duration of 0 must not lead to a division or to
    // waiting for time to pass.
    EXPECT_FALSE(tween->Advance(0.0f));
    EXPECT_TRUE(completed);
    EXPECT_EQ(target.position, (Vector3{3, 0, 0}));
}

TEST(PositionTweener, KillStopsWhereItIsWithoutCompleting) {
    Target target{{0, 0, 0}};
    bool completed = false, killed = false;
    auto tween = Move(target, {10, 0, 0}, 1.0f);
    tween->SetEase(Ease::Linear).OnComplete([&] { completed = true; }).OnKill([&] { killed = true; });
    tween->Advance(0.3f);
    tween->Kill();
    // The step after Kill neither moves the target nor reports completion; x stays at the 3 it had
    // reached after 0.3 s.
    EXPECT_FALSE(tween->Advance(0.5f));
    EXPECT_NEAR(target.position.x, 3.0f, 1e-4f);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(killed);
    EXPECT_TRUE(tween->IsKilled());
}

TEST(PositionTweener, CompleteJumpsToTheEnd) {
    Target target{{0, 0, 0}};
    bool completed = false, killed = false;
    auto tween = Move(target, {10, 0, 0}, 1.0f);
    // Complete is called while the 2 s delay has not begun to run, so it has to skip the delay as
    // well as the motion.
    tween->SetDelay(2).OnComplete([&] { completed = true; }).OnKill([&] { killed = true; });
    tween->Complete();
    EXPECT_EQ(target.position, (Vector3{10, 0, 0}));
    EXPECT_TRUE(completed);
    // Killing a completed tween does nothing, so a tween reports either completion or a kill and
    // not both.
    tween->Kill();
    EXPECT_FALSE(killed);
}

TEST(PositionTweener, DeadLinkKillsWithoutTouchingTheTarget) {
    Target target{{0, 0, 0}};
    bool alive = true, killed = false;
    auto tween = Move(target, {10, 0, 0}, 1.0f);
    // The link is a callback asked whether the tween's owner still exists. Once it answers false,
    // the next step kills the tween before any write, which matters when the setter would reach
    // into a destroyed object.
    tween->SetLink([&] { return alive; }).OnKill([&] { killed = true; });
    tween->Advance(0.2f);
    const int writes = target.writes;
    alive = false;
    EXPECT_FALSE(tween->Advance(0.2f));
    EXPECT_EQ(target.writes, writes);
    EXPECT_TRUE(killed);
}

// Update takes the scaled delta first and the unscaled delta second; each tween uses the one its
// TimeKind selects.
TEST(TweenRunner, GameTimeTweensFollowTheScaledDeltaAndUnscaledOnesDoNot) {
    TweenRunner runner;
    Target game{{0, 0, 0}}, unscaled{{0, 0, 0}};
    // Add hands the tween back, so settings can still be chained after it has joined the runner.
    runner.Add(Move(game, {1, 0, 0}, 1.0f))->SetEase(Ease::Linear);
    runner.Add(Move(unscaled, {1, 0, 0}, 1.0f))->SetEase(Ease::Linear).SetTimeKind(TimeKind::Unscaled);

    runner.Update(0.0f, 0.25f); // time scale 0
    EXPECT_NEAR(game.position.x, 0.0f, 1e-6f);
    EXPECT_NEAR(unscaled.position.x, 0.25f, 1e-6f);
    // The game tween gets its first 0.5 s here, while the unscaled one has gathered 0.25 + 0.25 s,
    // so both stand at the middle.
    runner.Update(0.5f, 0.25f); // time scale 2
    EXPECT_NEAR(game.position.x, 0.5f, 1e-6f);
    EXPECT_NEAR(unscaled.position.x, 0.5f, 1e-6f);
}

TEST(TweenRunner, DropsFinishedTweensAndStartsNewOnesNextFrame) {
    TweenRunner runner;
    Target first{{0, 0, 0}}, second{{0, 0, 0}};
    runner.Add(Move(first, {1, 0, 0}, 0.1f))->OnComplete([&] {
        // This Add happens while Update is going through its tweens, so the runner has to cope
        // with its list growing from inside a callback.
        runner.Add(Move(second, {1, 0, 0}, 0.1f))->SetEase(Ease::Linear);
    });
    runner.Update(0.1f, 0.1f);
    EXPECT_EQ(first.position.x, 1.0f);
    // The new tween is counted but has not been advanced in the update that created it. Its first
    // step is the next Update, where 0.05 s of 0.1 s brings it to 0.5.
    EXPECT_EQ(second.writes, 0);
    EXPECT_EQ(runner.ActiveCount(), 1u);
    runner.Update(0.05f, 0.05f);
    EXPECT_NEAR(second.position.x, 0.5f, 1e-5f);
    runner.Update(0.05f, 0.05f);
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

TEST(TweenRunner, AFailingTweenIsKilledAndLoggedWhileOthersGoOn) {
    LogCapture log;
    TweenRunner runner;
    Target broken{{0, 0, 0}}, healthy{{0, 0, 0}};
    auto failing = runner.Add(Move(broken, {1, 0, 0}, 0.1f));
    // The exception leaves the callback after the final position was written, which is why the
    // broken target still ends at 1.
    failing->OnComplete([] { throw std::runtime_error("boom"); });
    runner.Add(Move(healthy, {1, 0, 0}, 1.0f))->SetEase(Ease::Linear);
    runner.Update(0.5f, 0.5f);
    EXPECT_EQ(broken.position.x, 1.0f);
    EXPECT_NEAR(healthy.position.x, 0.5f, 1e-5f);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    // The failing tween is gone and the healthy one remains; the error was caught inside Update
    // and logged once.
    EXPECT_EQ(runner.ActiveCount(), 1u);
}

TEST(TweenRunner, KillAllRunsKillCallbacks) {
    TweenRunner runner;
    Target a{{0, 0, 0}};
    int kills = 0;
    runner.Add(Move(a, {1, 0, 0}, 1.0f))->OnKill([&] { ++kills; });
    // Two tweens may share a target: the second does not replace the first, and each runs its own
    // callback.
    runner.Add(Move(a, {2, 0, 0}, 1.0f))->OnKill([&] { ++kills; });
    runner.KillAll();
    EXPECT_EQ(kills, 2);
    EXPECT_EQ(runner.ActiveCount(), 0u);
}

struct ShakeCase {
    const char* name;
    Vector3 strength;
    float duration;
    float step;
};

class ShakeTweenerCases : public testing::TestWithParam<ShakeCase> {};

// Follows the largest offset on each axis over the whole shake. The bounds use the size of the
// strength, so a negative strength is held to the same limit as a positive one.
TEST_P(ShakeTweenerCases, StaysWithinStrengthAndEndsExactlyAtTheStart) {
    const ShakeCase& c = GetParam();
    const Vector3 start{3.25f, -1.5f, 0.75f};
    Target target{start};
    bool completed = false;
    auto shake = std::make_shared<ShakeTweener>(target.Getter(), target.Setter(), c.strength, c.duration);
    shake->OnComplete([&] { completed = true; });

    Vector3 largest;
    // The body is skipped for the finishing step, so the offsets come from steps before the end
    // and the position after the loop is the final one.
    while (shake->Advance(c.step)) {
        const Vector3 offset = target.position - start;
        largest = {std::max(largest.x, std::fabs(offset.x)), std::max(largest.y, std::fabs(offset.y)),
                   std::max(largest.z, std::fabs(offset.z))};
    }
    const float slack = 1e-5f;
    EXPECT_LE(largest.x, std::fabs(c.strength.x) + slack);
    EXPECT_LE(largest.y, std::fabs(c.strength.y) + slack);
    EXPECT_LE(largest.z, std::fabs(c.strength.z) + slack);
    // It does shake: every axis with strength moves a good part of it.
    if (c.strength.x != 0) {
        EXPECT_GT(largest.x, std::fabs(c.strength.x) * 0.5f);
    }
    if (c.strength.y != 0) {
        EXPECT_GT(largest.y, std::fabs(c.strength.y) * 0.5f);
    }
    EXPECT_EQ(target.position, start);
    EXPECT_TRUE(completed);
}

// The step sizes vary from 0.001 s to 0.07 s. With 0.07 s, 14 steps reach 0.98 s and the 15th
// passes the 1 s duration, so the exact return must not depend on a step landing on the end.
INSTANTIATE_TEST_SUITE_P(Shakes, ShakeTweenerCases,
                         testing::Values(ShakeCase{"TaskLine", {28, 0, 0}, 1.0f, Frame},
                                         ShakeCase{"MapPoint", {28, 0, 0}, 0.5f, Frame},
                                         ShakeCase{"AllAxes", {5, 3, 1}, 0.8f, 0.001f},
                                         ShakeCase{"NegativeStrength", {-4, 2, 0}, 0.5f, 0.003f},
                                         ShakeCase{"CoarseSteps", {10, 10, 0}, 1.0f, 0.07f}),
                         [](const testing::TestParamInfo<ShakeCase>& info) { return std::string(info.param.name); });

TEST(ShakeTweener, AxesWithoutStrengthNeverMove) {
    const Vector3 start{1, 2, 3};
    Target target{start};
    auto shake = std::make_shared<ShakeTweener>(target.Getter(), target.Setter(), Vector3{28, 0, 0}, 1.0f);
    while (shake->Advance(Frame)) {
        // Exact equality: an axis with zero strength must keep its value without even a rounding
        // error.
        EXPECT_EQ(target.position.y, start.y);
        EXPECT_EQ(target.position.z, start.z);
    }
}

// As with moves, the origin is read when the delay ends. The target jumps to 50 after 0.1 s of a
// 0.2 s delay, so the shake must stay within 1 of 50, not of 0.
TEST(ShakeTweener, ShakesAroundThePlaceItHadWhenItBegan) {
    Target target{{0, 0, 0}};
    auto shake = std::make_shared<ShakeTweener>(target.Getter(), target.Setter(), Vector3{1, 0, 0}, 0.5f);
    shake->SetDelay(0.2f);
    shake->Advance(0.1f);
    target.position = {50, 0, 0};
    while (shake->Advance(Frame)) EXPECT_NEAR(target.position.x, 50.0f, 1.0f + 1e-5f);
    EXPECT_EQ(target.position, (Vector3{50, 0, 0}));
    EXPECT_EQ(shake->Origin(), (Vector3{50, 0, 0}));
}

TEST(ShakeTweener, KilledShakeCanBePutBackByCompletingInstead) {
    const Vector3 start{7, 7, 0};
    Target target{start};
    auto shake = std::make_shared<ShakeTweener>(target.Getter(), target.Setter(), Vector3{3, 3, 0}, 1.0f);
    // Partway through the shake the target is off its origin; Complete then writes the origin back
    // exactly.
    shake->Advance(0.37f);
    EXPECT_NE(target.position, start);
    shake->Complete();
    EXPECT_EQ(target.position, start);
}

// A straight path of length 10 whose middle point lies at 4, not 5, so a fraction of the length
// can be told from a fraction of the point count.
std::shared_ptr<const SplinePath> StraightRoad() {
    return std::make_shared<SplinePath>(std::vector<Vector3>{{0, 0}, {4, 0}, {10, 0}});
}

TEST(PathTweener, MovesAlongThePathByFractionOfItsLength) {
    auto road = StraightRoad();
    Target target{{0, 0, 0}};
    auto tween = std::make_shared<PathTweener>(road, target.Setter(), 0.2f, 0.8f, 1.0f);
    tween->SetEase(Ease::Linear);
    // Halfway between 0.2 and 0.8 is 0.5 of the length, which is x = 5.
    tween->Advance(0.5f);
    ExpectNear(target.position, {5, 0, 0}, 1e-3f);
    while (tween->Advance(Frame)) {
    }
    EXPECT_EQ(target.position, road->EvaluatePosition(0.8f));
}

TEST(PathTweener, MovesBackwardsWhenToIsBeforeFrom) {
    auto road = StraightRoad();
    Target target{{0, 0, 0}};
    auto tween = std::make_shared<PathTweener>(road, target.Setter(), 0.8f, 0.2f, 3.0f);
    tween->SetEase(Ease::Linear);
    // Lies beyond the road's end at x = 10, so the first comparison passes. From there x has to
    // fall on each step, from near 8 down to 2.
    float previous = 11;
    while (tween->Advance(0.1f)) {
        EXPECT_LT(target.position.x, previous);
        previous = target.position.x;
    }
    ExpectNear(target.position, {2, 0, 0}, 1e-3f);
}

TEST(PathTweener, HandsOutThePathDirectionWhenFacing) {
    // The segment is 5 long, so its unit direction is (3/5, 4/5).
    auto road = std::make_shared<SplinePath>(std::vector<Vector3>{{0, 0}, {3, 4}});
    Target target{{0, 0, 0}};
    Vector3 right;
    auto tween = std::make_shared<PathTweener>(road, target.Setter(), 0, 1, 1.0f);
    tween->FaceDirection([&](const Vector3& d) { right = d; });
    tween->Advance(0.4f);
    ExpectNear(right, {0.6f, 0.8f, 0}, 1e-5f);
}

// Fractions above 1 go round a closed path again: halfway from 0.75 to 1.25 is 1.0, the same place
// as 0, and the end at 1.25 is the same place as 0.25.
TEST(PathTweener, WrapsAroundAClosedLoop) {
    auto loop = std::make_shared<SplinePath>(std::vector<Vector3>{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, true);
    Target target{{0, 0, 0}};
    auto tween = std::make_shared<PathTweener>(loop, target.Setter(), 0.75f, 1.25f, 1.0f);
    tween->SetEase(Ease::Linear);
    tween->Advance(0.5f);
    ExpectNear(target.position, loop->EvaluatePosition(0.0f), 1e-3f);
    tween->Advance(0.5f);
    ExpectNear(target.position, loop->EvaluatePosition(0.25f), 1e-3f);
}

// An open path clamps instead: halfway to 100 is a fraction of 50, which gives the last point at x
// = 10.
TEST(PathTweener, FractionsBeyondAnOpenPathStayAtItsEnd) {
    auto road = StraightRoad();
    Target target{{0, 0, 0}};
    auto tween = std::make_shared<PathTweener>(road, target.Setter(), 0, 100, 2.0f);
    tween->SetEase(Ease::Linear);
    tween->Advance(1.0f);
    ExpectNear(target.position, {10, 0, 0}, 1e-3f);
}

} // namespace
} // namespace Engine
