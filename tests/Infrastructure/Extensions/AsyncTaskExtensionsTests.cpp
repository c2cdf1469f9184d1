/*
 * Checks how a task is turned into a stream that subscribers can listen to. A running task reports
 * late in the frame in which it finishes, sends a value and a completion, and repeats both to
 * later subscribers. A task that had already finished answers during the subscription, with a
 * value but no completion. Failures arrive as errors without a value in both cases.
 */
#include "Engine/Async/Awaitables.h"
#include "Engine/Async/CompletionSource.h"
#include "Engine/Core/Application.h"
#include "Infrastructure/Extensions/AsyncTaskExtensions.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace Engine;
using namespace Hollowpine::Infrastructure;

namespace {

class AsyncTaskExtensionsTest : public ::testing::Test {
protected:
    Application app;
};

struct Heard {
    int values = 0;
    int completions = 0;
    int errors = 0;
};

// The callbacks keep a reference to the counters, so these must outlive the subscription. The
// tests declare them first, which destroys them last.
Disposable Listen(const Observable<Unit>& stream, Heard& heard) {
    return stream.Subscribe([&heard] { ++heard.values; },
                            std::function<void(std::exception_ptr)>([&heard](std::exception_ptr) { ++heard.errors; }),
                            [&heard] { ++heard.completions; });
}

TEST_F(AsyncTaskExtensionsTest, RunningTaskEmitsAndCompletesAtTheEndOfTheFrameItFinishes) {
    CompletionSource<> source;
    auto stream = AsyncTaskExtensions::ToReactiveObservable(source.GetTask());
    Heard heard;
    auto subscription = Listen(stream, heard);
    app.RunFrame();
    EXPECT_EQ(heard.values, 0);
    bool heardBeforeLateUpdate = true;
    // The flag starts as true, so a probe that did not run at all would also fail the check below.
    auto probe = PlayerLoop::AddSystem(PlayerLoopTiming::PostLateUpdate, [&] { heardBeforeLateUpdate = heard.values > 0; });
    // Finishing the task in the update phase puts it ahead of the probe in the same frame, which
    // leaves the stream time to report too early if it were going to.
    PlayerLoop::Post(PlayerLoopTiming::Update, [&] { source.TrySetResult(); });
    app.RunFrame();
    EXPECT_FALSE(heardBeforeLateUpdate) << "the continuation runs in the last post-late-update phase";
    EXPECT_EQ(heard.values, 1);
    EXPECT_EQ(heard.completions, 1);
    probe.Dispose();
    Heard late;
    // The returned subscription is not kept. The counts are still right because the outcome is
    // delivered inside the call to Subscribe.
    Listen(stream, late);
    EXPECT_EQ(late.values, 1) << "a later subscriber hears the outcome at once";
    EXPECT_EQ(late.completions, 1);
}

TEST_F(AsyncTaskExtensionsTest, FailingTaskFailsTheStream) {
    CompletionSource<> source;
    Heard heard;
    auto subscription = Listen(AsyncTaskExtensions::ToReactiveObservable(source.GetTask()), heard);
    source.TrySetException(std::make_exception_ptr(std::runtime_error("broken")));
    app.RunFrames(2);
    EXPECT_EQ(heard.errors, 1);
    EXPECT_EQ(heard.values, 0);
}

TEST_F(AsyncTaskExtensionsTest, FinishedTaskEmitsAtOnceWithoutCompletion) {
    Heard heard;
    auto subscription = Listen(AsyncTaskExtensions::ToReactiveObservable(CompletedTask()), heard);
    EXPECT_EQ(heard.values, 1);
    // This differs from a running task, so code that waits for completion hears nothing further
    // here.
    EXPECT_EQ(heard.completions, 0);
}

TEST_F(AsyncTaskExtensionsTest, FinishedFailedTaskReportsItsErrorNotAValue) {
    Heard heard;
    Listen(AsyncTaskExtensions::ToReactiveObservable(FromException(std::make_exception_ptr(std::runtime_error("x")))),
           heard);
    EXPECT_EQ(heard.values, 0);
    EXPECT_EQ(heard.errors, 1);
}

} // namespace
