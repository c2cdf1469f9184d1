// A still screen runs no frames: the loop sleeps until something is due, and what is due
// in a sleep comes at its time, in the frame after it.
#include "Engine/Async/Awaitables.h"
#include "Engine/Core/FrameRequests.h"
#include "Engine/Core/SceneObject.h"
#include "tests/Support/SleepingLoop.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace Engine;
using Hollowpine::Testing::SleepingLoop;

namespace {

// Notes the time of every update; animates (asks for the next frame) for a number of frames.
class Watcher : public Component {
public:
    std::vector<double> updates;
    int animateFrames = 0;

protected:
    void Update() override {
        updates.push_back(Time::UnscaledTime());
        if (animateFrames > 0 && --animateFrames >= 0) FrameRequests::RequestFrame();
    }
};

int UpdatesBetween(const std::vector<double>& times, double from, double to) {
    int count = 0;
    for (double t : times) count += t > from && t <= to ? 1 : 0;
    return count;
}

TEST(StillFrameTest, AStillScreenRunsNoFrameForASecondOfClock) {
    SleepingLoop loop;
    auto& watcher = CreateObject("Still").AddComponent<Watcher>();
    const auto sleeps = loop.RunUntil(1.5);
    // Two frames show that nothing changes, then one sleep lasts to the end.
    ASSERT_EQ(sleeps.size(), 1u);
    EXPECT_LT(sleeps[0].from, 0.1);
    EXPECT_DOUBLE_EQ(sleeps[0].to, 1.5);
    EXPECT_EQ(UpdatesBetween(watcher.updates, 0.1, 1.5), 0);
}

TEST(StillFrameTest, AnAnimationRunsEveryFrameAndTheLoopSleepsWhenItStops) {
    SleepingLoop loop;
    auto& watcher = CreateObject("Moving").AddComponent<Watcher>();
    watcher.animateFrames = 30;
    const auto sleeps = loop.RunUntil(2.0);
    ASSERT_EQ(sleeps.size(), 1u);
    // Thirty frames that asked for the next, two still ones, then the sleep.
    EXPECT_EQ(watcher.updates.size(), 32u);
    EXPECT_NEAR(sleeps[0].from, 31.0 / 60.0, 1e-9);  // the 32nd frame, 31 steps from the first
}

Task<void> WaitThenNote(double seconds, TimeKind kind, std::vector<double>& at) {
    co_await Delay(seconds, kind);
    at.push_back(Time::UnscaledTime());
}

TEST(StillFrameTest, ADelayDueInASleepEndsInTheFrameOfItsTime) {
    SleepingLoop loop;
    std::vector<double> resumed;
    WaitThenNote(4.0, TimeKind::Unscaled, resumed).Forget();
    WaitThenNote(1.25, TimeKind::Game, resumed).Forget();
    const auto sleeps = loop.RunUntil(6.0);
    ASSERT_EQ(resumed.size(), 2u);
    EXPECT_GE(resumed[0], 1.25);
    EXPECT_LT(resumed[0], 1.25 + 0.001);
    EXPECT_GE(resumed[1], 4.0);
    EXPECT_LT(resumed[1], 4.0 + 0.001);
    // The loop woke for each of them and slept again: no frames at the display's rate.
    EXPECT_LE(sleeps.size(), 3u);
    EXPECT_DOUBLE_EQ(sleeps.back().to, 6.0);
}

// Something due at a time that asks for nothing else (as a held pose does): it asks to
// be woken then, and notes the frame it saw its time in.
class DueAt : public Component {
public:
    double at = 0;
    std::optional<double> seen;

protected:
    void Update() override {
        const double now = Time::UnscaledTime();
        if (now >= at) {
            if (!seen) seen = now;
            return;
        }
        FrameRequests::WakeAfter(at - now);
    }
};

// Two of them some milliseconds apart: close ones share one wake (the first is seen a
// little late), farther ones wake the loop each at its time.
struct TwoDue {
    double apart;
    int wakes;
};

class TwoDueApart : public ::testing::TestWithParam<TwoDue> {};

TEST_P(TwoDueApart, WakeTheLoopOnceWhenClose) {
    SleepingLoop loop;
    auto& first = CreateObject("First").AddComponent<DueAt>();
    auto& second = CreateObject("Second").AddComponent<DueAt>();
    first.at = 1.0;
    second.at = 1.0 + GetParam().apart;
    const auto sleeps = loop.RunUntil(3.0);
    ASSERT_TRUE(first.seen && second.seen);
    EXPECT_GE(*first.seen, first.at);
    EXPECT_LE(*first.seen, first.at + FrameRequests::CoalesceSeconds + 0.001);
    EXPECT_GE(*second.seen, second.at);
    EXPECT_LT(*second.seen, second.at + 0.001);
    // One sleep up to each wake, and the last one to the end.
    EXPECT_EQ(static_cast<int>(sleeps.size()) - 1, GetParam().wakes);
    if (GetParam().wakes == 1) EXPECT_DOUBLE_EQ(*first.seen, *second.seen);
    else EXPECT_LT(*first.seen, first.at + 0.001);
}

INSTANTIATE_TEST_SUITE_P(Gaps, TwoDueApart,
                         ::testing::Values(TwoDue{0.0, 1}, TwoDue{0.003, 1},
                                           TwoDue{FrameRequests::CoalesceSeconds + 0.002, 2}, TwoDue{0.1, 2}));

TEST(StillFrameTest, GameTimeThatStandsStillBringsNoWake) {
    SleepingLoop loop;
    Time::SetTimeScale(0.0f);
    std::vector<double> resumed;
    WaitThenNote(0.5, TimeKind::Game, resumed).Forget();
    const auto sleeps = loop.RunUntil(3.0);
    EXPECT_TRUE(resumed.empty());
    ASSERT_EQ(sleeps.size(), 1u);
    EXPECT_DOUBLE_EQ(sleeps[0].to, 3.0);
}

TEST(StillFrameTest, WorkPostedForTheNextFrameKeepsTheLoopAwake) {
    SleepingLoop loop;
    int frames = 0;
    std::function<void()> again = [&] {
        if (++frames < 20) PlayerLoop::Post(PlayerLoopTiming::Update, again);
    };
    PlayerLoop::Post(PlayerLoopTiming::Update, again);
    const auto sleeps = loop.RunUntil(1.0);
    EXPECT_EQ(frames, 20);
    ASSERT_EQ(sleeps.size(), 1u);
    EXPECT_GT(sleeps[0].from, 19.0 / 60.0);
}

} // namespace
