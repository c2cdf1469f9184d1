/*
 * Runs coroutine tasks on a stepped frame loop and checks when they resume, what they carry and
 * who hears of their failures. Each test has an Application alive first; it starts a coroutine,
 * which runs at once up to its first real wait, then steps frames and asks the task for its state.
 * The early tests cover results, errors and unobserved failures, the middle ones waits,
 * cancellation and combined tasks, and the last ones member coroutines whose object is destroyed
 * while they wait. Log listeners and the unobserved exception handler refer to test locals, so
 * they are taken off before those locals go.
 */
#include "Engine/Async/Async.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/SceneManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace Engine;

namespace {

Task<int> Immediate(int value) { co_return value; }

Task<int> AfterFrames(int frames, int value) {
    co_await DelayFrame(frames);
    co_return value;
}

// The Yield comes first so that the exception is thrown from a later frame, when the caller
// already holds a waiting task.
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
    // The lambda takes the locals as parameters instead of capturing them. The closure is a
    // temporary that dies at the end of this statement, while the coroutine frame keeps its
    // parameters across waits, so captures would dangle after the first suspension.
    auto outer = [](int& out, bool& failed) -> Task<void> {
        out = co_await AfterFrames(2, 5);
        try {
            co_await Failing();
        } catch (const InvalidOperationException&) {
            failed = true;
        }
    }(seen, caught);
    // Four frames cover both waits in turn: the two-frame delay, then the Yield inside Failing.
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
    // Nothing has failed yet when the task is let go; the throw happens while frames run, with no
    // handle left to ask about it.
    Failing().Forget();
    app.RunFrames(2);
    // Removed ahead of the ASSERT, because a failed ASSERT returns from the test and would leave a
    // listener writing to a dead vector.
    Log::RemoveListener(id);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

// The co_return after the throw is never reached, but it makes this a coroutine. Without it the
// exception would leave the call itself instead of being stored in the returned task.
Task<void> FailingAtOnce() {
    throw InvalidOperationException("failed before waiting");
    co_return;
}

// Built like FailingAtOnce, but the stored exception means cancellation, which is not to be
// reported as a failure.
Task<void> CancelledAtOnce() {
    throw OperationCanceledException();
    co_return;
}

// Takes the task by reference, so the caller keeps ownership and still drops it. The swallowed
// exception leaves this outer task successful, so it has no failure of its own to add to the
// count.
Task<void> AwaitAndSwallow(Task<void>& task) {
    try {
        co_await task;
    } catch (...) {
    }
}

struct FinishedFailureCase {
    const char* name;
    // Plain function pointers are enough here because the lambdas in the table capture nothing and
    // convert to them.
    Task<void> (*start)();
    // What the caller does with the finished task before dropping it.
    void (*use)(Task<void>& task);
    // How many times the unobserved exception handler must run for this case.
    int reports;
};
// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const FinishedFailureCase& value, std::ostream* out) { *out << value.name; }

class FinishedFailureTest : public ::testing::TestWithParam<FinishedFailureCase> {};

TEST_P(FinishedFailureTest, FailureNobodyLookedAtIsReportedOnceWhenTheTaskIsDropped) {
    Application app;
    int reports = 0;
    SetUnobservedExceptionHandler([&reports](std::exception_ptr) { ++reports; });
    {
        auto task = GetParam().start();
        // Asking IsCompleted does not count as looking at the failure: it is asked in every case,
        // and Dropped still expects a report.
        ASSERT_TRUE(task.IsCompleted());
        GetParam().use(task);
    }
    // The task has been dropped by now; the extra frame gives a late or second report the chance
    // to show up in the count.
    app.RunFrame();
    // The handler refers to the local counter, so it must not stay installed after the test.
    SetUnobservedExceptionHandler(nullptr);
    EXPECT_EQ(reports, GetParam().reports);
}

// Dropping and forgetting leave the failure unseen and give one report. Awaiting it, reading
// Result or asking IsFaulted each count as seeing it and give none. A cancelled task gives none
// even though nobody looked.
INSTANTIATE_TEST_SUITE_P(
    Task, FinishedFailureTest,
    ::testing::Values(
        FinishedFailureCase{"Dropped", &FailingAtOnce, [](Task<void>&) {}, 1},
        FinishedFailureCase{"Forgotten", &FailingAtOnce, [](Task<void>& task) { task.Forget(); }, 1},
        FinishedFailureCase{"Awaited", &FailingAtOnce, [](Task<void>& task) { AwaitAndSwallow(task).Forget(); }, 0},
        FinishedFailureCase{"ResultRead", &FailingAtOnce,
                            [](Task<void>& task) { EXPECT_THROW(task.Result(), InvalidOperationException); }, 0},
        FinishedFailureCase{"FaultChecked", &FailingAtOnce, [](Task<void>& task) { EXPECT_TRUE(task.IsFaulted()); }, 0},
        FinishedFailureCase{"CancelledAndDropped", &CancelledAtOnce, [](Task<void>&) {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TaskTest, DroppedEarlyFailureReachesTheLog) {
    Application app;
    std::vector<std::string> errors;
    auto id = Log::AddListener([&](const LogLine& line) {
        if (line.level == LogLevel::Error) errors.push_back(line.message);
    });
    (void)FailingAtOnce();
    // No frame is run before this: the temporary task dies at the end of its own statement, and
    // the message must be in the log by then.
    Log::RemoveListener(id);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("failed before waiting"), std::string::npos);
}

TEST(TaskTest, DelayCountsGameTimeFromTheNextFrame) {
    Application app; // 1/60 s steps
    auto task = []() -> Task<void> { co_await Delay(1.0); }();
    // 59 steps of 1/60 s make about 0.983 s, just short of the delay; the next step reaches 1 s.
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
    // 30 frames are 0.5 s of unscaled time but, at half speed, only 0.25 s of game time. The
    // scaled wait needs all 60 frames.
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
    // No frame runs between Cancel and this check, so the waiting coroutine must be ended inside
    // the Cancel call.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsCanceled());
}

// Where a wait is awaited from: outside the frame loop, or inside a phase's continuations.
struct WaitContext {
    const char* name;
    // When false, phase is not read and the tested wait starts from the test body.
    bool fromPhase;
    PlayerLoopTiming phase;
    // The Time::FrameCount() value at which the tested wait must end; the first frame run counts
    // as 1.
    std::int64_t resumedFrame;
};
void PrintTo(const WaitContext& value, std::ostream* out) { *out << value.name; }

// The context is taken by value so that it lives in the coroutine frame; resumedFrame must outlive
// the task.
Task<void> WaitOnceThenNote(WaitContext context, bool delayFrame, std::int64_t& resumedFrame) {
    // Moves the coroutine into the continuations of that phase, so the wait below begins from
    // there.
    if (context.fromPhase) co_await Yield(context.phase);
    if (delayFrame) co_await DelayFrame(0);
    else co_await Yield();
    resumedFrame = Time::FrameCount();
}

class DelayFrameZeroTest : public ::testing::TestWithParam<WaitContext> {};

TEST_P(DelayFrameZeroTest, ResumesWhenYieldWould) {
    Application app;
    // -1 is no frame number the cases expect, so a wait that never resumes fails the comparison.
    std::int64_t afterDelayFrame = -1, afterYield = -1;
    auto delayed = WaitOnceThenNote(GetParam(), true, afterDelayFrame);
    auto yielded = WaitOnceThenNote(GetParam(), false, afterYield);
    app.RunFrames(3);
    EXPECT_EQ(afterYield, GetParam().resumedFrame);
    EXPECT_EQ(afterDelayFrame, GetParam().resumedFrame);
}

// From EarlyUpdate the wait can still end in the Update phase of frame 1. From Update's own
// continuations, or from a later phase, that chance has passed and it ends in frame 2.
INSTANTIATE_TEST_SUITE_P(
    Async, DelayFrameZeroTest,
    ::testing::Values(WaitContext{"OutsideTheLoop", false, PlayerLoopTiming::Update, 1},
                      WaitContext{"EarlierPhase", true, PlayerLoopTiming::EarlyUpdate, 1},
                      WaitContext{"UpdateContinuations", true, PlayerLoopTiming::Update, 2},
                      WaitContext{"LaterPhase", true, PlayerLoopTiming::LastPostLateUpdate, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TaskTest, DelayFrameZeroEndsAtOnceWhenCancelled) {
    Application app;
    CancellationTokenSource source;
    auto task = [](CancellationToken token) -> Task<void> {
        co_await DelayFrame(0, PlayerLoopTiming::Update, token);
    }(source.Token());
    // Cancelled before a single frame has run, while the end of the zero-frame wait is still
    // pending.
    source.Cancel();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsCanceled());
    app.RunFrame(); // the posted end of the wait finds it over
    EXPECT_TRUE(task.IsCanceled());
}

TEST(TaskTest, CompletionSourceReleasesEveryWaiterInTheSameCall) {
    Application app;
    CompletionSource<int> source;
    auto first = source.GetTask();
    auto second = source.GetTask();
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_TRUE(source.TrySetResult(3));
    // The first result wins: the second call returns false, and both tasks below still read 3.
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
        // The pointer is moved in, so once this scope ends the shared state is all that can keep
        // the int alive.
        ASSERT_TRUE(source.TrySetResult(std::move(value)));
        ASSERT_TRUE(task.IsCompleted());
    }
    EXPECT_FALSE(witness.expired());
    // A task taken after the result was set is complete from the start and reads the same stored
    // value.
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
    // The index is the zero-based place in the vector: the two-frame wait was pushed second and
    // beats the five-frame one.
    EXPECT_EQ(any.Result(), 1);
}

TEST(TaskTest, WhenAllWaitsForEveryTask) {
    Application app;
    std::vector<Task<void>> tasks;
    tasks.push_back([]() -> Task<void> { co_await DelayFrame(1); }());
    tasks.push_back([]() -> Task<void> { co_await DelayFrame(4); }());
    auto all = WhenAll(std::move(tasks));
    // Three frames finish the one-frame wait but not the four-frame one, so one finished task must
    // not complete the whole.
    app.RunFrames(3);
    EXPECT_FALSE(all.IsCompleted());
    app.RunFrames(2);
    EXPECT_TRUE(all.IsCompleted());
}

Task<int> Gate(CompletionSource<>& gate) {
    co_await gate;
    co_return 0;
}

// One link awaits the one before. The link holds it as a local so that it is released
// when the link ends, not when the outermost frame goes.
Task<int> Link(Task<int> previous) {
    auto awaited = std::move(previous);
    // Each link adds one to the result below it, so the final value counts the links: 0 from Gate
    // plus 20000.
    co_return 1 + co_await awaited;
}

TEST(TaskTest, LongChainsCompletingTogetherDoNotDeepenTheStack) {
    // Built link by link: each waits at once, so building does not nest either.
    Application app;
    CompletionSource<> gate;
    auto task = Gate(gate);
    // The current task is moved into the new link before the link's own task takes its place, so
    // the variable holds the outermost link.
    for (int i = 0; i < 20000; ++i) task = Link(std::move(task));
    ASSERT_FALSE(task.IsCompleted());
    // This one call has to finish 20001 coroutines. If each resumed its awaiter from inside its
    // own completion, the stack would grow with every link.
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
        // The pointer is passed as a parameter so that it lives in the coroutine frame; the
        // witness then tells whether that frame still exists.
        [](std::shared_ptr<int> keep) -> Task<void> {
            co_await Delay(1000.0);
            (void)keep;
        }(std::move(held)).Forget();
        app.RunFrames(2);
        EXPECT_FALSE(witness.expired());
    }
    // The delay was nowhere near over, so it is the end of the Application that destroyed the
    // waiting frame and its pointer.
    EXPECT_TRUE(witness.expired());
}

// Remembers what its member coroutines reached.
class Mover : public Component {
public:
    bool movedAfterWait = false;
    std::string nameSeenWhenCancelled;

    // The body never asks whether its object still exists. It relies on the await throwing
    // cancellation after a destruction, so that the lines below the wait are not reached.
    Task<void> MoveAfter(double seconds) {
        co_await Delay(seconds);
        movedAfterWait = true;
        GetTransform().SetLocalPosition({1, 2, 0});
    }
    // The handler on the way out may still read its own fields and its object's.
    Task<void> MoveAfterOrNote(double seconds) {
        try {
            co_await Delay(seconds);
        } catch (const OperationCanceledException&) {
            nameSeenWhenCancelled = GetSceneObject().Name();
            // Rethrown so that the task ends as cancelled; swallowing it here would let the
            // coroutine run on to the line below.
            throw;
        }
        movedAfterWait = true;
    }
    // The argument is held by value in the coroutine frame, so its release shows that the frame
    // has gone.
    Task<void> HoldWhileWaiting(std::shared_ptr<int> held) {
        co_await Delay(0.1);
        (void)held;
    }
    // Destroys its own object, then awaits something that needs no suspension.
    Task<void> DestroyOwnObjectThenAwaitAFinishedTask() {
        co_await NextFrame();
        DestroyImmediate(&GetSceneObject());
        // The awaited task is already finished, so the coroutine is not suspended here and the
        // stop has to come from the await itself.
        co_await CompletedTask();
        movedAfterWait = true;
    }
};

struct DestructionCase {
    const char* name;
    // Destroys the mover's object (or the mover, or an ancestor) one way or another.
    void (*destroy)(SceneObject& parent, SceneObject& object, Mover& mover);
};
void PrintTo(const DestructionCase& value, std::ostream* out) { *out << value.name; }

class MemberTaskTest : public ::testing::TestWithParam<DestructionCase> {
protected:
    // Declared first because members are built in order: the objects below need a running
    // Application, and it is destroyed after the mover's memory is let go.
    Application app;
    SceneObject& parent = CreateObject("Parent");
    SceneObject& object = parent.CreateChild("Mover");
    Mover& mover = object.AddComponent<Mover>();
    // The test reads the mover after its object is gone.
    std::shared_ptr<Object> moverMemory = mover.shared_from_this();
};

TEST_P(MemberTaskTest, DestroyedObjectStopsItsMemberTaskAtTheNextResumption) {
    auto task = mover.MoveAfter(0.1);
    app.RunFrame();
    GetParam().destroy(parent, object, mover);
    // Lets a destruction put off to the end of the frame happen too. Two frames are about 0.033 s,
    // so the 0.1 s wait is still running.
    app.RunFrame();
    EXPECT_FALSE(task.IsCompleted()) << "it stops when it would resume, not before";
    app.RunFor(0.2);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_FALSE(mover.movedAfterWait);
}

TEST_P(MemberTaskTest, HandlerOnTheWayOutReadsTheDestroyedObjectSafely) {
    auto task = mover.MoveAfterOrNote(0.1);
    GetParam().destroy(parent, object, mover);
    app.RunFor(0.2);
    EXPECT_TRUE(task.IsCanceled());
    // The handler reads the name after the destruction, so the object's memory has to last until
    // the coroutine has unwound.
    EXPECT_EQ(mover.nameSeenWhenCancelled, "Mover");
    EXPECT_FALSE(mover.movedAfterWait);
}

// In the last case the object lives on and only the component is destroyed, which must stop the
// task just the same.
INSTANTIATE_TEST_SUITE_P(
    Destruction, MemberTaskTest,
    ::testing::Values(
        DestructionCase{"ObjectAtOnce", [](SceneObject&, SceneObject& object, Mover&) { DestroyImmediate(&object); }},
        DestructionCase{"ObjectAtTheEndOfTheFrame", [](SceneObject&, SceneObject& object, Mover&) { Destroy(&object); }},
        DestructionCase{"ParentObject", [](SceneObject& parent, SceneObject&, Mover&) { DestroyImmediate(&parent); }},
        DestructionCase{"ComponentAlone", [](SceneObject&, SceneObject&, Mover& mover) { DestroyImmediate(&mover); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the destruction cases: with the object left alone, the same coroutine must
// finish and move it.
TEST(MemberTaskLifetimeTest, LivingObjectsMemberTaskGoesOn) {
    Application app;
    auto& mover = CreateObject("Mover").AddComponent<Mover>();
    auto task = mover.MoveAfter(0.1);
    app.RunFor(0.2);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(mover.movedAfterWait);
    EXPECT_FLOAT_EQ(mover.GetTransform().LocalPosition().y, 2);
}

TEST(MemberTaskLifetimeTest, AwaitThatDoesNotSuspendAfterTheDestructionStopsToo) {
    Application app;
    auto& mover = CreateObject("Mover").AddComponent<Mover>();
    // Keeps the component's memory so that its flag can still be read after the object is
    // destroyed.
    auto moverMemory = mover.shared_from_this();
    auto task = mover.DestroyOwnObjectThenAwaitAFinishedTask();
    app.RunFrames(2);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_FALSE(mover.movedAfterWait);
}

TEST(MemberTaskLifetimeTest, ForgottenTaskOfADestroyedObjectEndsQuietlyAndLetsGo) {
    Application app;
    std::vector<std::string> errors;
    auto id = Log::AddListener([&](const LogLine& line) {
        if (line.level == LogLevel::Error) errors.push_back(line.message);
    });
    // Weak pointers, so that the test itself keeps nothing alive and the expiries below speak for
    // the task alone.
    std::weak_ptr<Object> moverMemory, objectMemory;
    std::weak_ptr<int> held;
    {
        auto& object = CreateObject("Mover");
        auto& mover = object.AddComponent<Mover>();
        moverMemory = mover.weak_from_this();
        objectMemory = object.weak_from_this();
        auto value = std::make_shared<int>(1);
        held = value;
        mover.HoldWhileWaiting(std::move(value)).Forget();
        DestroyImmediate(&object);
    }
    EXPECT_FALSE(objectMemory.expired()) << "the waiting task keeps the object's memory";
    app.RunFor(0.2);
    Log::RemoveListener(id);
    EXPECT_TRUE(held.expired()) << "the frame is gone";
    EXPECT_TRUE(moverMemory.expired());
    EXPECT_TRUE(objectMemory.expired());
    // A forgotten task that was cancelled logs no error. The message is built only on failure, so
    // front() is not called on an empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST(TaskTest, YieldToALaterPhaseResumesInTheSameFrame) {
    Application app;
    std::int64_t frameBefore = -1, frameAfter = -1;
    auto task = [](std::int64_t& before, std::int64_t& after) -> Task<void> {
        co_await Yield(PlayerLoopTiming::Update);
        before = Time::FrameCount();
        // This phase is still ahead in the current frame, so the second wait does not cost another
        // one.
        co_await Yield(PlayerLoopTiming::LastPostLateUpdate);
        after = Time::FrameCount();
    }(frameBefore, frameAfter);
    app.RunFrame();
    EXPECT_EQ(frameBefore, 1);
    EXPECT_EQ(frameAfter, 1);
}

} // namespace
