#include "Engine/Async/Async.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/SceneManager.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Engine;

namespace {

Task<int> Immediate(int value) { co_return value; }

Task<int> AfterFrames(int frames, int value) {
    co_await DelayFrame(frames);
    co_return value;
}

Task<void> Failing() {
    co_await Yield();
    throw InvalidOperationException("boom");
}

TEST(TaskTest, RunsEagerlyAndCarriesItsValue) {
    Application app;
    auto task = Immediate(7);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 7);
}

TEST(TaskTest, AwaitingPropagatesValuesAndErrors) {
    Application app;
    int seen = 0;
    bool caught = false;
    auto outer = [](int& out, bool& failed) -> Task<void> {
        out = co_await AfterFrames(2, 5);
        try {
            co_await Failing();
        } catch (const InvalidOperationException&) {
            failed = true;
        }
    }(seen, caught);
    app.RunFrames(4);
    EXPECT_TRUE(outer.IsCompletedSuccessfully());
    EXPECT_EQ(seen, 5);
    EXPECT_TRUE(caught);
}

TEST(TaskTest, ForgottenFailureIsLogged) {
    Application app;
    std::vector<std::string> errors;
    auto id = Log::AddListener([&](const LogLine& line) {
        if (line.level == LogLevel::Error) errors.push_back(line.message);
    });
    Failing().Forget();
    app.RunFrames(2);
    Log::RemoveListener(id);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

TEST(TaskTest, DelayCountsGameTimeFromTheNextFrame) {
    Application app; // 1/60 s steps
    auto task = []() -> Task<void> { co_await Delay(1.0); }();
    app.RunFrames(59);
    EXPECT_FALSE(task.IsCompleted());
    app.RunFrame();
    EXPECT_TRUE(task.IsCompleted());
}

TEST(TaskTest, DelayFollowsTimeScaleUnlessUnscaled) {
    Application app;
    Time::SetTimeScale(0.5f);
    auto scaled = []() -> Task<void> { co_await Delay(0.5, TimeKind::Game); }();
    auto unscaled = []() -> Task<void> { co_await Delay(0.5, TimeKind::Unscaled); }();
    app.RunFrames(30);
    EXPECT_FALSE(scaled.IsCompleted());
    EXPECT_TRUE(unscaled.IsCompleted());
    app.RunFrames(30);
    EXPECT_TRUE(scaled.IsCompleted());
}

TEST(TaskTest, CancellingAWaitEndsItAtOnceWithCancellation) {
    Application app;
    CancellationTokenSource source;
    auto task = [](CancellationToken token) -> Task<void> { co_await Delay(100.0, token); }(source.Token());
    app.RunFrames(3);
    source.Cancel();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsCanceled());
}

TEST(TaskTest, CompletionSourceReleasesEveryWaiterInTheSameCall) {
    Application app;
    CompletionSource<int> source;
    auto first = source.GetTask();
    auto second = source.GetTask();
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_TRUE(source.TrySetResult(3));
    EXPECT_FALSE(source.TrySetResult(4));
    ASSERT_TRUE(first.IsCompleted());
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(first.Result(), 3);
    EXPECT_EQ(second.Result(), 3);
}

TEST(TaskTest, CompletionSourceStateOutlivesItsFinishedAwaiters) {
    // Each awaiting task holds the shared state once; releasing it twice would free the
    // value while the source still holds it.
    Application app;
    CompletionSource<std::shared_ptr<int>> source;
    std::weak_ptr<int> witness;
    {
        auto task = source.GetTask();
        auto value = std::make_shared<int>(9);
        witness = value;
        ASSERT_TRUE(source.TrySetResult(std::move(value)));
        ASSERT_TRUE(task.IsCompleted());
    }
    EXPECT_FALSE(witness.expired());
    auto late = source.GetTask();
    ASSERT_TRUE(late.IsCompleted());
    EXPECT_EQ(*late.Result(), 9);
}

TEST(TaskTest, WhenAnyGivesTheIndexOfTheFirstToFinish) {
    Application app;
    std::vector<Task<void>> tasks;
    tasks.push_back([]() -> Task<void> { co_await DelayFrame(5); }());
    tasks.push_back([]() -> Task<void> { co_await DelayFrame(2); }());
    auto any = WhenAny(std::move(tasks));
    app.RunFrames(3);
    ASSERT_TRUE(any.IsCompleted());
    EXPECT_EQ(any.Result(), 1);
}

TEST(TaskTest, WhenAllWaitsForEveryTask) {
    Application app;
    std::vector<Task<void>> tasks;
    tasks.push_back([]() -> Task<void> { co_await DelayFrame(1); }());
    tasks.push_back([]() -> Task<void> { co_await DelayFrame(4); }());
    auto all = WhenAll(std::move(tasks));
    app.RunFrames(3);
    EXPECT_FALSE(all.IsCompleted());
    app.RunFrames(2);
    EXPECT_TRUE(all.IsCompleted());
}

Task<int> Chain(int depth, CompletionSource<>& gate) {
    if (depth == 0) {
        co_await gate;
        co_return 0;
    }
    co_return 1 + co_await Chain(depth - 1, gate);
}

TEST(TaskTest, LongChainsCompletingTogetherDoNotDeepenTheStack) {
    Application app;
    CompletionSource<> gate;
    auto task = Chain(20000, gate);
    gate.TrySetResult();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 20000);
}

TEST(TaskTest, WaitingTasksAreReleasedWhenTheRunEnds) {
    std::weak_ptr<int> witness;
    {
        Application app;
        auto held = std::make_shared<int>(1);
        witness = held;
        [](std::shared_ptr<int> keep) -> Task<void> {
            co_await Delay(1000.0);
            (void)keep;
        }(std::move(held)).Forget();
        app.RunFrames(2);
        EXPECT_FALSE(witness.expired());
    }
    EXPECT_TRUE(witness.expired());
}

class Waiter : public Component {
public:
    Task<void> WaitThenNote(bool& done) {
        co_await DelayFrame(2);
        done = true;
    }
};

TEST(TaskTest, MemberCoroutineKeepsItsObjectAliveThroughDestruction) {
    Application app;
    auto& object = CreateObject("W");
    auto& waiter = object.AddComponent<Waiter>();
    bool done = false;
    waiter.WaitThenNote(done).Forget();
    DestroyImmediate(&object);
    app.RunFrames(3);
    EXPECT_TRUE(done);
}

TEST(TaskTest, YieldToALaterPhaseResumesInTheSameFrame) {
    Application app;
    std::int64_t frameBefore = -1, frameAfter = -1;
    auto task = [](std::int64_t& before, std::int64_t& after) -> Task<void> {
        co_await Yield(PlayerLoopTiming::Update);
        before = Time::FrameCount();
        co_await Yield(PlayerLoopTiming::LastPostLateUpdate);
        after = Time::FrameCount();
    }(frameBefore, frameAfter);
    app.RunFrame();
    EXPECT_EQ(frameBefore, 1);
    EXPECT_EQ(frameAfter, 1);
}

} // namespace
