/*
 * Exercises the operators that depend on time or frames, using a FakeFrameScheduler that each test
 * advances by hand, so nothing waits on a real clock. Source values are sent between frames and
 * count from the time the scheduler has reached by then. Each frame is 0.25 s, which makes due
 * times easy to add up: a quiet period of 1.0 s is four frames, one of 0.5 s is two.
 */
#include "Engine/Reactive/Observables.h"
#include "Engine/Reactive/Subject.h"
#include "tests/Engine/Reactive/FakeFrameScheduler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>

using namespace Engine;
using Engine::Testing::FakeFrameScheduler;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {
constexpr double Step = 0.25; // exact in binary, so due times compare exactly
}

TEST(Throttle, EmitsTheLatestValueAfterAQuietPeriod) {
    FakeFrameScheduler clock;
    Subject<int> source;
    std::vector<int> seen;
    source.AsObservable().Throttle(1.0, clock).Subscribe([&](int value) { seen.push_back(value); });
    source.OnNext(1);
    clock.Frame(Step);
    // Sent at 0.25, this replaces the 1 and moves the due time from 1.0 to 1.25, so three more
    // frames end at 1.0 with nothing emitted.
    source.OnNext(2);
    clock.Frames(3, Step); // 0.75 s after the 2: still quiet time
    EXPECT_THAT(seen, IsEmpty());
    clock.Frame(Step);
    EXPECT_THAT(seen, ElementsAre(2));
    clock.Frames(8, Step);
    EXPECT_THAT(seen, ElementsAre(2));
}

TEST(Throttle, CompletionDeliversThePendingValue) {
    FakeFrameScheduler clock;
    Subject<int> source;
    std::vector<int> seen;
    bool completed = false;
    source.AsObservable()
        .Throttle(1.0, clock)
        .Subscribe([&](int value) { seen.push_back(value); }, [&] { completed = true; });
    source.OnNext(7);
    // Completion does not wait for the quiet period: the 7 is delivered without a single frame,
    // and its timer is withdrawn.
    source.OnCompleted();
    EXPECT_THAT(seen, ElementsAre(7));
    EXPECT_TRUE(completed);
    EXPECT_EQ(clock.PendingTimers(), 0u);
}

TEST(Throttle, DisposingCancelsThePendingValue) {
    FakeFrameScheduler clock;
    Subject<int> source;
    std::vector<int> seen;
    auto subscription = source.AsObservable().Throttle(0.5, clock).Subscribe([&](int value) { seen.push_back(value); });
    source.OnNext(1);
    subscription.Dispose();
    clock.Frames(4, Step);
    EXPECT_THAT(seen, IsEmpty());
    EXPECT_FALSE(source.HasObservers());
}

TEST(ThrottleFirst, EmitsAValueThenIgnoresTheSourceForTheDuration) {
    FakeFrameScheduler clock;
    Subject<int> source;
    std::vector<int> seen;
    source.AsObservable().ThrottleFirst(0.5, clock).Subscribe([&](int value) { seen.push_back(value); });
    source.OnNext(1);
    source.OnNext(2);
    clock.Frame(Step);
    source.OnNext(3);
    clock.Frame(Step);
    // The 1 at time 0 closes the gate until 0.5, which swallows the 2 at 0 and the 3 at 0.25. This
    // value arrives at exactly 0.5 and passes, so the end of the duration already counts as open.
    source.OnNext(4);
    EXPECT_THAT(seen, ElementsAre(1, 4));
}

TEST(BufferUntilQuiet, CollectsABurstAndEmitsItOnceQuiet) {
    FakeFrameScheduler clock;
    Subject<int> source;
    std::vector<std::vector<int>> batches;
    source.AsObservable().BufferUntilQuiet(0.5, clock).Subscribe([&](const std::vector<int>& batch) {
        batches.push_back(batch);
    });
    source.OnNext(1);
    clock.Frame(Step);
    // Each value restarts the quiet period: 2 and 3 at 0.25 move its end from 0.5 to 0.75, so the
    // check at 0.5 finds no batch and the next frame delivers all three.
    source.OnNext(2);
    source.OnNext(3);
    clock.Frame(Step);
    EXPECT_THAT(batches, IsEmpty());
    clock.Frame(Step);
    source.OnNext(4);
    clock.Frames(2, Step);
    EXPECT_THAT(batches, ElementsAre(std::vector<int>{1, 2, 3}, std::vector<int>{4}));
}

TEST(BufferUntilQuiet, CompletionFlushesTheOpenBatch) {
    FakeFrameScheduler clock;
    Subject<int> source;
    std::vector<std::vector<int>> batches;
    source.AsObservable().BufferUntilQuiet(0.5, clock).Subscribe([&](const std::vector<int>& batch) {
        batches.push_back(batch);
    });
    source.OnNext(1);
    source.OnNext(2);
    source.OnCompleted();
    EXPECT_THAT(batches, ElementsAre(std::vector<int>{1, 2}));
}

TEST(ObserveEveryFrame, ReadsAtOnceThenOnEveryFrame) {
    FakeFrameScheduler clock;
    int position = 10;
    std::vector<int> readings;
    auto subscription = Observables::ObserveEveryFrame([&] { return position; }, clock).Subscribe([&](int value) {
        readings.push_back(value);
    });
    // Subscribing has already read 10; this frame reads 10 again, because equal readings are not
    // filtered here.
    clock.Frame(Step);
    position = 12;
    clock.Frame(Step);
    EXPECT_THAT(readings, ElementsAre(10, 10, 12));
    subscription.Dispose();
    clock.Frame(Step);
    EXPECT_EQ(readings.size(), 3u);
    EXPECT_EQ(clock.FrameActions(), 0u);
}

TEST(ObserveEveryValueChanged, ReportsOnlyFramesWithANewValue) {
    FakeFrameScheduler clock;
    int value = 1;
    std::vector<int> seen;
    Observables::ObserveEveryValueChanged([&] { return value; }, clock).Subscribe([&](int v) { seen.push_back(v); });
    clock.Frame(Step);
    value = 2;
    clock.Frames(3, Step);
    // Compared with the last reading, 2, and not with everything seen before, so the return to 1
    // is reported.
    value = 1;
    clock.Frame(Step);
    EXPECT_THAT(seen, ElementsAre(1, 2, 1));
}

TEST(EveryFrame, TicksOncePerFrame) {
    FakeFrameScheduler clock;
    int ticks = 0;
    Observables::EveryFrame(clock).Subscribe([&] { ++ticks; });
    // Subscribing itself gives no tick, unlike ObserveEveryFrame, so five frames make exactly
    // five.
    clock.Frames(5, Step);
    EXPECT_EQ(ticks, 5);
}
