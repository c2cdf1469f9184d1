/*
 * Checks the stream operators one at a time: what values they pass on, when they complete or fail,
 * and whether they let go of their source afterwards. A test usually subscribes a Recorder to an
 * operator chain, pushes values into a Subject or ReactiveProperty, and compares what was
 * recorded. HasObservers on the source shows whether the chain has detached itself.
 */
#include "Engine/Reactive/Observables.h"
#include "Engine/Reactive/ReactiveProperty.h"
#include "Engine/Reactive/Subject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Collects the values and counts the endings, so a test can tell a completion from an error and
// notice an ending that is reported twice.
template <class T> struct Recorder {
    std::vector<T> values;
    int completions = 0;
    int errors = 0;
    // The callbacks capture this, so the Recorder must stay in place and outlive any notification
    // sent to the observer.
    Observer<T> AsObserver() {
        return Observer<T>([this](const T& value) { values.push_back(value); },
                           [this](std::exception_ptr) { ++errors; }, [this] { ++completions; });
    }
};

} // namespace

TEST(Observable, SelectMapsEveryValue) {
    Subject<int> source;
    Recorder<std::string> recorder;
    source.AsObservable().Select([](int value) { return std::to_string(value * 2); }).Subscribe(recorder.AsObserver());
    source.OnNext(1);
    source.OnNext(4);
    EXPECT_THAT(recorder.values, ElementsAre("2", "8"));
}

TEST(Observable, SelectorThatThrowsEndsTheStreamWithAnError) {
    Subject<int> source;
    Recorder<int> recorder;
    source.AsObservable()
        .Select([](int value) {
            if (value == 2) throw std::runtime_error("bad");
            return value;
        })
        .Subscribe(recorder.AsObserver());
    source.OnNext(1);
    source.OnNext(2);
    source.OnNext(3);
    // The throw on 2 is turned into OnError and does not escape from OnNext. The stream is over by
    // then, so 3 is not heard and the source has no observer left.
    EXPECT_THAT(recorder.values, ElementsAre(1));
    EXPECT_EQ(recorder.errors, 1);
    EXPECT_FALSE(source.HasObservers());
}

TEST(Observable, WhereKeepsMatchingValues) {
    Subject<int> source;
    Recorder<int> recorder;
    source.AsObservable().Where([](int value) { return value % 2 == 0; }).Subscribe(recorder.AsObserver());
    for (int value : {1, 2, 3, 4})
        source.OnNext(value);
    EXPECT_THAT(recorder.values, ElementsAre(2, 4));
}

TEST(Observable, DistinctUntilChangedDropsOnlyRepeatsOfThePreviousValue) {
    Subject<int> source;
    Recorder<int> recorder;
    source.AsObservable().DistinctUntilChanged().Subscribe(recorder.AsObserver());
    for (int value : {1, 1, 2, 2, 1, 3, 3})
        source.OnNext(value);
    // Comparison is with the previous value alone: the 1 after the 2s passes again although 1 was
    // seen earlier.
    EXPECT_THAT(recorder.values, ElementsAre(1, 2, 1, 3));
}

TEST(Observable, DistinctUntilChangedStartsAfreshForEachSubscription) {
    Subject<int> source;
    auto distinct = source.AsObservable().DistinctUntilChanged();
    Recorder<int> first;
    Recorder<int> second;
    distinct.Subscribe(first.AsObserver());
    source.OnNext(5);
    distinct.Subscribe(second.AsObserver());
    source.OnNext(5);
    EXPECT_THAT(first.values, ElementsAre(5));
    // The remembered value belongs to the subscription, not to the shared chain. The second 5 is a
    // repeat for the first subscriber but the first value for the second one.
    EXPECT_THAT(second.values, ElementsAre(5));
}

// What Skip and Take with the same count should each deliver when 1, 2 and 3 are sent.
struct CountCase {
    const char* name;
    std::size_t count;
    std::vector<int> skipped;
    std::vector<int> taken;
    // 0 when fewer values arrive than Take waits for, since the test does not complete the source
    // itself.
    int takeCompletions;
};

class SkipTakeTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(SkipTakeTest, SkipAndTakeCountFromTheFirstValue) {
    const auto& c = GetParam();
    Subject<int> source;
    Recorder<int> skipped;
    Recorder<int> taken;
    // Both operators listen to the same source, so they see the same three values and split them
    // between them.
    source.AsObservable().Skip(c.count).Subscribe(skipped.AsObserver());
    source.AsObservable().Take(c.count).Subscribe(taken.AsObserver());
    for (int value : {1, 2, 3})
        source.OnNext(value);
    EXPECT_EQ(skipped.values, c.skipped);
    EXPECT_EQ(taken.values, c.taken);
    EXPECT_EQ(taken.completions, c.takeCompletions);
}

// Take(0) completes without a value, whereas Take(5) gets three values and is still waiting at the
// end. Skip(5) passes nothing.
INSTANTIATE_TEST_SUITE_P(Counts, SkipTakeTest,
                         ::testing::Values(CountCase{"Zero", 0, {1, 2, 3}, {}, 1}, CountCase{"One", 1, {2, 3}, {1}, 1},
                                           CountCase{"Two", 2, {3}, {1, 2}, 1},
                                           CountCase{"MoreThanSent", 5, {}, {1, 2, 3}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Observable, TakeReleasesTheSourceOnceDone) {
    Subject<int> source;
    source.AsObservable().Take(1).Subscribe([](int) {});
    source.OnNext(1);
    // Take detaches itself on reaching its count, without the source completing and without a
    // Dispose from the subscriber.
    EXPECT_FALSE(source.HasObservers());
}

TEST(Observable, FirstOfAPropertyIsItsCurrentValueThenCompletion) {
    ReactiveProperty<int> property(3);
    Recorder<int> recorder;
    property.AsObservable().First().Subscribe(recorder.AsObserver());
    property.SetValue(4);
    // The 3 is delivered during Subscribe, which already finishes the stream, so the later 4 has
    // no listener.
    EXPECT_THAT(recorder.values, ElementsAre(3));
    EXPECT_EQ(recorder.completions, 1);
    EXPECT_FALSE(property.HasObservers());
}

TEST(Observable, FirstOfAnEmptyStreamIsAnError) {
    Recorder<int> recorder;
    Observables::Empty<int>().First().Subscribe(recorder.AsObserver());
    EXPECT_THAT(recorder.values, IsEmpty());
    // First promises a value, so a source that ends without one is reported as an error and not as
    // a plain completion.
    EXPECT_EQ(recorder.errors, 1);
}

TEST(Observable, NothingIsHeardAfterCompletionEvenFromAMisbehavingSource) {
    // This source breaks the rule that nothing follows a completion. The subscription has to
    // enforce it, so that operators and subscribers need not guard against late values.
    auto source = Observables::Create<int>([](const Observer<int>& observer) {
        observer.OnNext(1);
        observer.OnCompleted();
        observer.OnNext(2);
        observer.OnCompleted();
        return Disposable{};
    });
    Recorder<int> recorder;
    source.Subscribe(recorder.AsObserver());
    EXPECT_THAT(recorder.values, ElementsAre(1));
    EXPECT_EQ(recorder.completions, 1);
}

TEST(Observable, MergeInterleavesAndCompletesWhenAllSourcesHave) {
    Subject<int> a;
    Subject<int> b;
    Recorder<int> recorder;
    Observables::Merge(a.AsObservable(), b.AsObservable()).Subscribe(recorder.AsObserver());
    a.OnNext(1);
    b.OnNext(2);
    a.OnNext(3);
    a.OnCompleted();
    // One source has ended but b is still live, and its 4 must get through before the merged
    // stream completes.
    EXPECT_EQ(recorder.completions, 0);
    b.OnNext(4);
    b.OnCompleted();
    EXPECT_THAT(recorder.values, ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(recorder.completions, 1);
}

TEST(Observable, MergeAcceptsPropertiesAndReleasesThemOnDispose) {
    ReactiveProperty<int> a(1);
    ReactiveProperty<int> b(2);
    Recorder<int> recorder;
    auto subscription = Observables::Merge<int>(a.AsObservable(), b).Subscribe(recorder.AsObserver());
    subscription.Dispose();
    a.SetValue(3);
    // Both properties send their current value on subscription, in argument order. The 3 is set
    // after Dispose and must not appear.
    EXPECT_THAT(recorder.values, ElementsAre(1, 2));
    EXPECT_FALSE(a.HasObservers());
    EXPECT_FALSE(b.HasObservers());
}

TEST(Observable, AsUnitObservableKeepsTheTiming) {
    Subject<int> source;
    int count = 0;
    // The callback takes no argument: the values are dropped and just the moments they arrive
    // remain.
    source.AsObservable().AsUnitObservable().Subscribe([&] { ++count; });
    source.OnNext(1);
    source.OnNext(2);
    EXPECT_EQ(count, 2);
}

TEST(Observable, ChainDisposalAfterTheSourceIsGoneIsHarmless) {
    Disposable subscription;
    {
        ReactiveProperty<int> property(1);
        // Assigned to a variable outside the block, so the handle outlives the property it is
        // subscribed to.
        subscription =
            property.AsObservable().Select([](int v) { return v + 1; }).DistinctUntilChanged().Subscribe([](int) {});
    }
    // The property is destroyed by now, so Dispose must cope with having nothing left to detach
    // from.
    EXPECT_NO_THROW(subscription.Dispose());
}
