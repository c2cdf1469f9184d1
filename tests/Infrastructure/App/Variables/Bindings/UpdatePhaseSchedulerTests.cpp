/*
 * Drives the update-phase scheduler frame by frame, once for delayed actions and once as the clock
 * that polls a value for changes. Nothing runs between frames, so the tests count frames to pin
 * down when a callback fires.
 */
#include "Engine/Core/Application.h"
#include "Engine/Reactive/Observables.h"
#include "Infrastructure/App/Variables/Bindings/UpdatePhaseScheduler.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Engine;
using Hollowpine::Infrastructure::App::Variables::Bindings::UpdatePhaseScheduler;

namespace {

TEST(UpdatePhaseSchedulerTest, DelayedActionRunsOnceOnTheFirstFrameItIsDueAndCanBeCancelled) {
    Application app; // 1/60 s per frame
    auto& scheduler = UpdatePhaseScheduler::Instance();
    int ran = 0, cancelled = 0;
    auto due = scheduler.ScheduleAfter(0.1, [&] { ++ran; });
    auto dropped = scheduler.ScheduleAfter(0.1, [&] { ++cancelled; });
    dropped.Dispose();
    // A delay of 0.1 s equals 6 frames. Five frames fall short of it and seven are past it, so the
    // checks avoid the sixth, where rounding could decide.
    app.RunFrames(5);
    EXPECT_EQ(ran, 0);
    app.RunFrames(2);
    EXPECT_EQ(ran, 1);
    app.RunFrames(10);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(cancelled, 0);
    due.Dispose(); // after it ran: nothing happens
}

TEST(UpdatePhaseSchedulerTest, ValueChangesAreSeenOncePerFrameInTheUpdatePhase) {
    Application app;
    int value = 1;
    std::vector<int> seen;
    auto watch = Observables::ObserveEveryValueChanged([&] { return value; }, UpdatePhaseScheduler::Instance())
                     .Subscribe([&](int v) { seen.push_back(v); });
    // The 1 was read on subscribing. This 2 is overwritten before a frame polls it, the second
    // frame finds 3 unchanged, and the 4 comes too late because the watch is disposed before the
    // next frame.
    value = 2;
    value = 3;
    app.RunFrame();
    app.RunFrame();
    value = 4;
    watch.Dispose();
    app.RunFrame();
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
}

} // namespace
