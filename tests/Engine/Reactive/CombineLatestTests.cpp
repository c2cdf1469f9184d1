/*
 * Checks when CombineLatest emits, completes, fails and lets go of its sources. Subjects serve
 * where a source must start without a value, and ReactiveProperties where it must have one at
 * subscription. Each emission is a vector holding the latest value per source, in the order the
 * sources were listed. Release is observed through HasObservers on the sources.
 */
#include "Engine/Reactive/Observables.h"
#include "Engine/Reactive/ReactiveProperty.h"
#include "Engine/Reactive/Subject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>

using namespace Engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Values = std::vector<int>;

TEST(CombineLatest, EmitsFirstOnlyOnceEverySourceHasAValue) {
    Subject<int> a;
    Subject<int> b;
    Subject<int> c;
    std::vector<Values> seen;
    Observables::CombineLatest<int>({a.AsObservable(), b.AsObservable(), c.AsObservable()})
        .Subscribe([&](const Values& v) { seen.push_back(v); });
    a.OnNext(1);
    b.OnNext(2);
    a.OnNext(3);
    // Three values have arrived, but c has sent none. The 1 from a is overwritten by 3 before the
    // first emission, so it is not seen at all.
    EXPECT_THAT(seen, IsEmpty());
    c.OnNext(4);
    EXPECT_THAT(seen, ElementsAre(Values{3, 2, 4}));
}

TEST(CombineLatest, ThenEmitsOnEveryChangeOfAnySource) {
    Subject<int> a;
    Subject<int> b;
    std::vector<Values> seen;
    Observables::CombineLatest<int>({a.AsObservable(), b.AsObservable()}).Subscribe([&](const Values& v) {
        seen.push_back(v);
    });
    a.OnNext(1);
    b.OnNext(2);
    b.OnNext(5);
    a.OnNext(6);
    EXPECT_THAT(seen, ElementsAre(Values{1, 2}, Values{1, 5}, Values{6, 5}));
}

TEST(CombineLatest, PropertiesEmitAtOnceWhenSubscribed) {
    ReactiveProperty<bool> first(true);
    ReactiveProperty<bool> second(false);
    std::vector<std::vector<bool>> seen;
    Observables::CombineLatest<bool>({first, second}).Subscribe([&](const std::vector<bool>& v) { seen.push_back(v); });
    // One emission, not two: the first property's value alone does not complete the set, the
    // second one's does.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_THAT(seen[0], ElementsAre(true, false));
    second.SetValue(true);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_THAT(seen[1], ElementsAre(true, true));
}

TEST(CombineLatest, SourceThatEndsWithoutAValueEndsTheCombination) {
    Subject<int> a;
    Subject<int> b;
    int completions = 0;
    Observables::CombineLatest<int>({a.AsObservable(), b.AsObservable()})
        .Subscribe([](const Values&) {}, [&] { ++completions; });
    a.OnNext(1);
    // b can no longer supply a value, so no combination can ever form. Completion comes at once,
    // without waiting for a, and a is released.
    b.OnCompleted();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(a.HasObservers());
}

TEST(CombineLatest, CompletesWhenAllSourcesHaveCompleted) {
    Subject<int> a;
    Subject<int> b;
    int completions = 0;
    std::vector<Values> seen;
    Observables::CombineLatest<int>({a.AsObservable(), b.AsObservable()})
        .Subscribe([&](const Values& v) { seen.push_back(v); }, [&] { ++completions; });
    a.OnNext(1);
    b.OnNext(2);
    a.OnCompleted();
    b.OnNext(3); // a completed source keeps its latest value
    // a has completed but b can still change the result, so the combination stays open until b
    // completes too.
    EXPECT_EQ(completions, 0);
    b.OnCompleted();
    EXPECT_EQ(completions, 1);
    EXPECT_THAT(seen, ElementsAre(Values{1, 2}, Values{1, 3}));
}

TEST(CombineLatest, EmptyListCompletesWithoutAValue) {
    int values = 0;
    int completions = 0;
    Observables::CombineLatest<int>({}).Subscribe([&](const Values&) { ++values; }, [&] { ++completions; });
    EXPECT_EQ(values, 0);
    // With no sources there is nothing to wait for, so completion arrives during Subscribe.
    EXPECT_EQ(completions, 1);
}

TEST(CombineLatest, DisposingReleasesEverySource) {
    ReactiveProperty<int> a(1);
    ReactiveProperty<int> b(2);
    auto subscription = Observables::CombineLatest<int>({a, b}).Subscribe([](const Values&) {});
    EXPECT_TRUE(a.HasObservers());
    subscription.Dispose();
    EXPECT_FALSE(a.HasObservers());
    EXPECT_FALSE(b.HasObservers());
}

TEST(CombineLatest, AnErrorOfOneSourceEndsTheCombination) {
    Subject<int> a;
    ReactiveProperty<int> b(2);
    int errors = 0;
    Observables::CombineLatest<int>({a.AsObservable(), b})
        .Subscribe([](const Values&) {}, [&](std::exception_ptr) { ++errors; });
    a.OnError(std::make_exception_ptr(std::runtime_error("x")));
    EXPECT_EQ(errors, 1);
    // The error must also detach the source that did not fail, or b would keep an observer for a
    // finished combination.
    EXPECT_FALSE(b.HasObservers());
}
