// Who keeps a subscription alive: its source, never the handle.
#include "Engine/Reactive/Observables.h"
#include "Engine/Reactive/ReactiveProperty.h"
#include "Engine/Reactive/Subject.h"
#include "tests/Engine/Reactive/FakeFrameScheduler.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace Engine;
using Engine::Testing::FakeFrameScheduler;

namespace {

struct ChainCase {
    const char* name;
    // Builds the chain under test on the given source. The clock is passed to all of them, though
    // just the time-based chains use it.
    std::function<Observable<int>(Observable<int>, IFrameScheduler&)> build;
};

// Each chain ends in an Observable<int>, so the same ownership tests run on all of them. A buffer
// or a combination is therefore reduced to one of its values.
const ChainCase chainCases[] = {
    {"Plain", [](Observable<int> s, IFrameScheduler&) { return s; }},
    {"SelectWhereDistinct",
     [](Observable<int> s, IFrameScheduler&) {
         return s.Select([](int v) { return v + 1; }).Where([](int) { return true; }).DistinctUntilChanged();
     }},
    {"Throttle", [](Observable<int> s, IFrameScheduler& clock) { return s.Throttle(0.25, clock); }},
    {"BufferUntilQuiet",
     [](Observable<int> s, IFrameScheduler& clock) {
         return s.BufferUntilQuiet(0.25, clock).Select([](const std::vector<int>& b) { return b.back(); });
     }},
    {"CombineLatest",
     [](Observable<int> s, IFrameScheduler&) {
         // Subscribes to the same source twice, so disposal has to remove both observers before
         // HasObservers turns false.
         return Observables::CombineLatest<int>({s, s}).Select([](const std::vector<int>& v) { return v[0]; });
     }},
    {"Merge",
     [](Observable<int> s, IFrameScheduler&) {
         // The second source stays silent and does not end, so it must not hold the subscription
         // back from being released.
         return Observables::Merge<int>({s, Observables::Never<int>()});
     }},
};

class SubscriptionOwnershipTest : public ::testing::TestWithParam<ChainCase> {};

} // namespace

TEST_P(SubscriptionOwnershipTest, DroppedHandleKeepsTheSubscriptionRunning) {
    FakeFrameScheduler clock;
    Subject<int> source;
    int calls = 0;
    {
        (void)GetParam().build(source.AsObservable(), clock).Subscribe([&](int) { ++calls; });
    }
    source.OnNext(1);
    // Moves the clock 0.5 seconds on, past the 0.25 of the time-based chains, which may hold the
    // value back until then.
    clock.Frames(2, 0.25);
    EXPECT_GE(calls, 1);
}

TEST_P(SubscriptionOwnershipTest, UndisposedSubscriptionIsFreedWithItsSource) {
    FakeFrameScheduler clock;
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    {
        Subject<int> source;
        // The callback's copy of token lives as long as the subscription does, so watch expiring
        // proves that the subscription was freed.
        GetParam().build(source.AsObservable(), clock).Subscribe([token](int) {});
        source.OnNext(1); // leaves a timer pending for the time-based chains
        token.reset();
        // The test's own reference is gone, so the subscription alone keeps the token alive here.
        EXPECT_FALSE(watch.expired());
    }
    // The clock outlives the source and may still hold a timer from the chain. Running it past the
    // delay lets the scheduler drop that entry, and whatever it refers to, before the check.
    clock.Frames(2, 0.25);
    EXPECT_TRUE(watch.expired());
}

TEST_P(SubscriptionOwnershipTest, DisposedSubscriptionIsReleasedByItsSource) {
    FakeFrameScheduler clock;
    Subject<int> source;
    auto subscription = GetParam().build(source.AsObservable(), clock).Subscribe([](int) {});
    EXPECT_TRUE(source.HasObservers());
    subscription.Dispose();
    EXPECT_FALSE(source.HasObservers());
}

INSTANTIATE_TEST_SUITE_P(Chains, SubscriptionOwnershipTest, ::testing::ValuesIn(chainCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SubscriptionOwnership, PropertyDerivedValueIsFreedWithItsSource) {
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    {
        ReactiveProperty<int> property(1);
        // Here the selector holds the token, not the subscriber, so this covers what the operators
        // in the middle of a chain keep alive.
        property.AsObservable().Select([token](int v) { return v * *token; }).Subscribe([](int) {});
        token.reset();
    }
    EXPECT_TRUE(watch.expired());
}
