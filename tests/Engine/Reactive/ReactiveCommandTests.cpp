/*
 * Tests the synchronous and the asynchronous command: when CanExecute is true, what Execute
 * returns, and how a bound button follows along. Conditions come from a ReactiveProperty, which
 * reports its value on subscription, or from a Subject, which stays silent until OnNext.
 * Asynchronous handlers return the operation of an AsyncOperationSource, so a test decides with
 * Complete when the work ends and can look at the command before and after. Bindings are tested by
 * raising clicks on FakeButton and reading back its flag.
 */
#include "Engine/Reactive/AsyncReactiveCommand.h"
#include "Engine/Reactive/ReactiveCommand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace Engine;
using ::testing::ElementsAre;

namespace {

// Stands in for a UI button: a click stream and an interactable flag.
struct FakeButton {
    Subject<Unit> clicks;
    bool interactable = false;
    std::vector<bool> interactableChanges;

    Observable<Unit> OnClickAsObservable() const { return clicks.AsObservable(); }
    void SetInteractable(bool value) {
        interactable = value;
        interactableChanges.push_back(value);
    }
};

} // namespace

TEST(ReactiveCommand, WithoutConditionsItMayAlwaysRun) {
    ReactiveCommand<> command;
    int runs = 0;
    command.Subscribe([&] { ++runs; });
    EXPECT_TRUE(command.CanExecute().Value());
    EXPECT_TRUE(command.Execute());
    EXPECT_EQ(runs, 1);
}

TEST(ReactiveCommand, MayRunFlagFollowsTheCondition) {
    ReactiveProperty<bool> waiting(false);
    ReactiveCommand<int> addDigit(waiting.AsObservable());
    std::vector<int> digits;
    addDigit.Subscribe([&](int digit) { digits.push_back(digit); });
    EXPECT_FALSE(addDigit.CanExecute().Value());
    EXPECT_FALSE(addDigit.Execute(4));
    waiting.SetValue(true);
    EXPECT_TRUE(addDigit.Execute(7));
    EXPECT_THAT(digits, ElementsAre(7));
}

TEST(ReactiveCommand, MayRunFlagStartsAsGivenUntilTheConditionFirstReports) {
    Subject<bool> condition;
    ReactiveCommand<> command(condition.AsObservable());
    EXPECT_TRUE(command.CanExecute().Value());
    condition.OnNext(false);
    EXPECT_FALSE(command.CanExecute().Value());
    // A Subject does not repeat its earlier false to newcomers, so the second argument alone makes
    // this command start closed.
    ReactiveCommand<> closed(condition.AsObservable(), false);
    EXPECT_FALSE(closed.CanExecute().Value());
}

TEST(ReactiveCommand, BoundButtonIsInteractableExactlyWhileItMayRunAndClicksRunIt) {
    ReactiveProperty<bool> allowed(true);
    ReactiveCommand<> command(allowed.AsObservable());
    int runs = 0;
    command.Subscribe([&] { ++runs; });
    FakeButton button;
    auto binding = command.BindTo(button);
    EXPECT_TRUE(button.interactable);
    button.clicks.OnNext();
    allowed.SetValue(false);
    EXPECT_FALSE(button.interactable);
    button.clicks.OnNext(); // a click that slips through is refused
    EXPECT_EQ(runs, 1);
    binding.Dispose();
    allowed.SetValue(true);
    button.clicks.OnNext();
    // The command may run again, but the disposed binding no longer passes that on: the flag keeps
    // its last false and the click does not reach the handler.
    EXPECT_FALSE(button.interactable);
    EXPECT_EQ(runs, 1);
}

TEST(ReactiveCommand, BindingOutlivingTheCommandIsHarmless) {
    FakeButton button;
    Disposable binding;
    {
        ReactiveCommand<> command;
        binding = command.BindTo(button);
    }
    EXPECT_NO_THROW(button.clicks.OnNext());
    EXPECT_NO_THROW(binding.Dispose());
}

TEST(AsyncReactiveCommand, MayRunFlagIsFalseWhileTheHandlerRuns) {
    AsyncReactiveCommand<> command;
    AsyncOperationSource work;
    int runs = 0;
    command.Subscribe([&] {
        ++runs;
        return work.Operation();
    });
    std::vector<bool> flags;
    // Subscribing reports the current true at once; the run adds false and its end true. The
    // refused second Execute adds nothing to flags.
    command.CanExecute().Subscribe([&](bool value) { flags.push_back(value); });
    EXPECT_TRUE(command.Execute());
    EXPECT_TRUE(command.IsRunning());
    EXPECT_FALSE(command.CanExecute().Value());
    EXPECT_FALSE(command.Execute()); // a second run is refused while the first goes on
    work.Complete();
    EXPECT_TRUE(command.CanExecute().Value());
    EXPECT_EQ(runs, 1);
    EXPECT_THAT(flags, ElementsAre(true, false, true));
}

TEST(AsyncReactiveCommand, WaitsForEveryHandler) {
    AsyncReactiveCommand<int> command;
    AsyncOperationSource first;
    AsyncOperationSource second;
    command.Subscribe([&](int) { return first.Operation(); });
    command.Subscribe([&](int) { return second.Operation(); });
    command.Execute(1);
    first.Complete();
    EXPECT_FALSE(command.CanExecute().Value());
    second.Complete();
    EXPECT_TRUE(command.CanExecute().Value());
}

TEST(AsyncReactiveCommand, MayRunOnlyWhileTheConditionHoldsAndNothingRuns) {
    struct Case {
        const char* name;
        bool condition;
        bool running;
        bool mayRun;
    };
    for (const Case& c : {Case{"free", true, false, true}, Case{"running", true, true, false},
                          Case{"closed", false, false, false}, Case{"closed and running", false, true, false}}) {
        SCOPED_TRACE(c.name);
        // Begins true in every case, since Execute would be refused under a false condition and
        // the "closed and running" case could never start. The case's own value is set once the
        // run is under way.
        ReactiveProperty<bool> condition(true);
        AsyncReactiveCommand<> command(condition.AsObservable());
        AsyncOperationSource work;
        command.Subscribe([&] { return work.Operation(); });
        if (c.running) command.Execute();
        condition.SetValue(c.condition);
        EXPECT_EQ(command.CanExecute().Value(), c.mayRun);
        work.Complete();
        // With the work over, only the condition counts. In the cases without a run, Complete ends
        // an operation no handler returned and changes nothing.
        EXPECT_EQ(command.CanExecute().Value(), c.condition);
    }
}

TEST(AsyncReactiveCommand, SynchronousHandlerReopensAtOnce) {
    AsyncReactiveCommand<> command;
    int runs = 0;
    // A handler that returns void counts as finished when it returns, so the second Execute is
    // accepted straight away.
    command.Subscribe([&] { ++runs; });
    EXPECT_TRUE(command.Execute());
    EXPECT_TRUE(command.Execute());
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(command.CanExecute().Value());
}

TEST(AsyncReactiveCommand, HandlerThatThrowsDoesNotLeaveTheCommandStuck) {
    AsyncReactiveCommand<> command;
    // The return type is spelled out because a body that only throws would be deduced as void and
    // make this a synchronous handler.
    command.Subscribe([]() -> AsyncOperation { throw std::runtime_error("failed to start"); });
    EXPECT_THROW(command.Execute(), std::runtime_error);
    EXPECT_TRUE(command.CanExecute().Value());
}

TEST(AsyncReactiveCommand, BoundButtonIsDisabledUntilTheWorkEnds) {
    AsyncReactiveCommand<> command;
    AsyncOperationSource work;
    command.Subscribe([&] { return work.Operation(); });
    FakeButton button;
    // The returned Disposable is dropped, yet the binding stays in force: the click below still
    // runs the command.
    command.BindTo(button);
    button.clicks.OnNext();
    EXPECT_FALSE(button.interactable);
    work.Complete();
    EXPECT_TRUE(button.interactable);
}

TEST(AsyncReactiveCommand, WorkEndingAfterTheCommandIsGoneIsHarmless) {
    AsyncOperationSource work;
    {
        AsyncReactiveCommand<> command;
        command.Subscribe([&] { return work.Operation(); });
        // The run is still open when the command is destroyed, so Complete below reports to a
        // command that no longer exists and must not touch it.
        command.Execute();
    }
    EXPECT_NO_THROW(work.Complete());
}
