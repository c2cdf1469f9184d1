/*
 * Pins down how a ReactiveProperty passes values on: the current one during Subscribe, later ones
 * inside SetValue, in subscription order and only when the value differs or the write is forced. A
 * large part deals with subscribers that act while being notified, by disposing, subscribing,
 * writing, throwing or even destroying the property. The rest covers ReadOnlyReactiveProperty,
 * both as a view of a property and as a value fed by a stream. Where only later notifications
 * matter, a test clears its log after subscribing.
 */
#include "Engine/Reactive/ReactiveProperty.h"
#include "Engine/Reactive/Subject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(ReactiveProperty, NewSubscriberGetsCurrentValueAtOnce) {
    ReactiveProperty<int> property(7);
    std::vector<int> seen;
    // The Disposable is dropped without ending the subscription; many tests here rely on that.
    property.Subscribe([&](int value) { seen.push_back(value); });
    EXPECT_THAT(seen, ElementsAre(7));
}

TEST(ReactiveProperty, EqualWriteNotifiesNobody) {
    ReactiveProperty<std::string> property("a");
    std::vector<std::string> seen;
    property.Subscribe([&](const std::string& value) { seen.push_back(value); });
    property.SetValue("a");
    property.SetValue("b");
    property.SetValue("b");
    EXPECT_THAT(seen, ElementsAre("a", "b"));
    EXPECT_EQ(property.Value(), "b");
}

TEST(ReactiveProperty, ForcedWriteNotifiesEvenWhenEqual) {
    ReactiveProperty<int> property(1);
    int calls = 0;
    property.Subscribe([&](int) { ++calls; });
    property.SetValueAndForceNotify(1);
    EXPECT_EQ(calls, 2);
}

TEST(ReactiveProperty, WriteNotifiesInSubscriptionOrderBeforeReturning) {
    ReactiveProperty<int> property(0);
    std::vector<std::string> log;
    property.Subscribe([&](int value) { log.push_back("first " + std::to_string(value)); });
    property.Subscribe([&](int value) { log.push_back("second " + std::to_string(value)); });
    property.Subscribe([&](int value) { log.push_back("third " + std::to_string(value)); });
    log.clear();
    property.SetValue(5);
    log.push_back("returned");
    EXPECT_THAT(log, ElementsAre("first 5", "second 5", "third 5", "returned"));
}

TEST(ReactiveProperty, DisposedSubscriberHearsNothingMore) {
    ReactiveProperty<int> property(0);
    std::vector<int> seen;
    auto subscription = property.Subscribe([&](int value) { seen.push_back(value); });
    property.SetValue(1);
    subscription.Dispose();
    property.SetValue(2);
    EXPECT_THAT(seen, ElementsAre(0, 1));
    EXPECT_FALSE(property.HasObservers());
}

TEST(ReactiveProperty, SubscriberDisposedDuringNotificationIsSkipped) {
    ReactiveProperty<int> property(0);
    std::vector<std::string> log;
    Disposable second;
    property.Subscribe([&](int value) {
        // Guarded by value because this handler also runs during its own Subscribe, with 0, when
        // second is still empty. At 1 the notification is under way, and the disposed subscriber,
        // next in line, is passed over while the third is still reached.
        if (value == 1) second.Dispose();
        log.push_back("first");
    });
    second = property.Subscribe([&](int) { log.push_back("second"); });
    property.Subscribe([&](int) { log.push_back("third"); });
    log.clear();
    property.SetValue(1);
    EXPECT_THAT(log, ElementsAre("first", "third"));
}

TEST(ReactiveProperty, SubscriberMayDisposeItselfDuringNotification) {
    ReactiveProperty<int> property(0);
    std::vector<int> seen;
    Disposable self;
    // self is filled only after Subscribe returns, so the handler must not use it for the initial
    // 0; it disposes on 1, which is why 2 is not seen.
    self = property.Subscribe([&](int value) {
        seen.push_back(value);
        if (value == 1) self.Dispose();
    });
    property.SetValue(1);
    property.SetValue(2);
    EXPECT_THAT(seen, ElementsAre(0, 1));
}

TEST(ReactiveProperty, SubscriberAddedDuringNotificationGetsOnlyTheCurrentValueAtOnce) {
    ReactiveProperty<int> property(0);
    std::vector<int> late;
    bool added = false;
    property.Subscribe([&](int value) {
        if (value == 1 && !added) {
            added = true;
            // The new subscriber gets 1 from its own Subscribe and is not called again by the
            // notification in progress, so late holds 1 once.
            property.Subscribe([&](int lateValue) { late.push_back(lateValue); });
        }
    });
    property.SetValue(1);
    property.SetValue(2);
    EXPECT_THAT(late, ElementsAre(1, 2));
}

TEST(ReactiveProperty, WriteDuringNotificationSupersedesItForLaterSubscribers) {
    ReactiveProperty<int> property(0);
    std::vector<int> first;
    std::vector<int> second;
    property.Subscribe([&](int value) {
        first.push_back(value);
        // The nested write calls both subscribers with 2 before it returns. The outer notification
        // of 1 then stops instead of going on to the second subscriber, which therefore sees 0 and
        // 2.
        if (value == 1) property.SetValue(2); // e.g. a clamp
    });
    property.Subscribe([&](int value) { second.push_back(value); });
    property.SetValue(1);
    EXPECT_THAT(first, ElementsAre(0, 1, 2));
    EXPECT_THAT(second, ElementsAre(0, 2)); // never the stale 1 after the 2
    EXPECT_EQ(property.Value(), 2);
}

TEST(ReactiveProperty, DisposingAfterThePropertyIsGoneIsHarmless) {
    Disposable subscription;
    {
        ReactiveProperty<int> property(3);
        subscription = property.Subscribe([](int) {});
    }
    EXPECT_NO_THROW(subscription.Dispose());
    EXPECT_TRUE(subscription.IsDisposed());
}

TEST(ReactiveProperty, ObservableOfAGonePropertyEmitsNothing) {
    Observable<int> stream;
    {
        ReactiveProperty<int> property(3);
        stream = property.AsObservable();
    }
    int calls = 0;
    stream.Subscribe([&](int) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST(ReactiveProperty, PropertyMayBeDestroyedByItsOwnSubscriber) {
    auto property = std::make_unique<ReactiveProperty<int>>(0);
    std::vector<std::string> log;
    property->Subscribe([&](int value) {
        // Destroys the property in the middle of SetValue. This handler goes on to use its
        // captures and the next subscriber is still called, so the running notification has to
        // keep the subscribers alive by itself.
        if (value == 1) property.reset();
        log.push_back("first");
    });
    property->Subscribe([&](int) { log.push_back("second"); });
    log.clear();
    property->SetValue(1);
    EXPECT_EQ(property, nullptr);
    EXPECT_THAT(log, ElementsAre("first", "second"));
}

TEST(ReactiveProperty, ThrowingSubscriberLeavesThePropertyUsable) {
    ReactiveProperty<int> property(0);
    property.Subscribe([](int value) {
        // Lets the initial 0 pass, so Subscribe succeeds and the throw comes from SetValue(1).
        if (value == 1) throw std::runtime_error("boom");
    });
    EXPECT_THROW(property.SetValue(1), std::runtime_error);
    std::vector<int> seen;
    property.Subscribe([&](int value) { seen.push_back(value); });
    property.SetValue(2);
    // The leading 1 shows that the value was stored before the subscribers were called, so the
    // throw did not undo the write.
    EXPECT_THAT(seen, ElementsAre(1, 2));
}

TEST(ReadOnlyReactiveProperty, ViewSharesTheValueAndItsNotifications) {
    ReactiveProperty<int> property(1);
    ReadOnlyReactiveProperty<int> view = property.ToReadOnly();
    std::vector<int> seen;
    view.Subscribe([&](int value) { seen.push_back(value); });
    property.SetValue(4);
    EXPECT_EQ(view.Value(), 4);
    EXPECT_THAT(seen, ElementsAre(1, 4));
}

TEST(ReadOnlyReactiveProperty, FedByAStreamRepeatsNoEqualValue) {
    ReactiveProperty<int> level(1);
    // For levels 1, 2, 3, 4, 1 the stream gives false, false, true, true, false; the repeats at 2
    // and 4 are dropped, which leaves three reports.
    ReadOnlyReactiveProperty<bool> atLeastThree(level.AsObservable().Select([](int value) { return value >= 3; }));
    std::vector<bool> seen;
    atLeastThree.Subscribe([&](bool value) { seen.push_back(value); });
    for (int value : {2, 3, 4, 1})
        level.SetValue(value);
    EXPECT_THAT(seen, ElementsAre(false, true, false));
    EXPECT_FALSE(atLeastThree.Value());
}

TEST(ReadOnlyReactiveProperty, WithoutAValueSubscribersWaitForTheFirst) {
    Subject<int> source;
    ReadOnlyReactiveProperty<int> property(source.AsObservable());
    std::vector<int> seen;
    property.Subscribe([&](int value) { seen.push_back(value); });
    EXPECT_FALSE(property.HasValue());
    EXPECT_THAT(seen, IsEmpty());
    // With neither an initial value nor a report there is nothing to return, so Value throws
    // rather than give a default. The cast discards the result without a warning.
    EXPECT_THROW((void)property.Value(), InvalidOperationException);
    source.OnNext(5);
    EXPECT_TRUE(property.HasValue());
    EXPECT_THAT(seen, ElementsAre(5));
}

TEST(ReadOnlyReactiveProperty, InitialValueHoldsUntilTheStreamReports) {
    Subject<int> source;
    ReadOnlyReactiveProperty<int> property(source.AsObservable(), 9);
    EXPECT_EQ(property.Value(), 9);
    source.OnNext(2);
    EXPECT_EQ(property.Value(), 2);
}

TEST(ReadOnlyReactiveProperty, DisposeStopsFollowingTheStream) {
    ReactiveProperty<int> source(1);
    ReadOnlyReactiveProperty<int> copy(source.AsObservable());
    CompositeDisposable disposables;
    copy.AddTo(disposables);
    disposables.Dispose();
    source.SetValue(2);
    EXPECT_EQ(copy.Value(), 1);
    EXPECT_FALSE(source.HasObservers());
}

TEST(ReadOnlyReactiveProperty, LastCopyGoneReleasesTheSource) {
    ReactiveProperty<int> source(1);
    {
        ReadOnlyReactiveProperty<int> copy(source.AsObservable());
        // The constructor alone subscribes to the source, before anyone has subscribed to the
        // copy; leaving the block ends that subscription without a Dispose call.
        EXPECT_TRUE(source.HasObservers());
    }
    EXPECT_FALSE(source.HasObservers());
}

TEST(ReactiveProperty, UsableThroughItsInterfaces) {
    ReactiveProperty<int> property(1);
    IReactiveProperty<int>& writable = property;
    const IReadOnlyReactiveProperty<int>& readable = property;
    std::vector<int> seen;
    readable.Subscribe([&](int value) { seen.push_back(value); });
    writable.SetValue(2);
    EXPECT_EQ(readable.Value(), 2);
    EXPECT_THAT(seen, ElementsAre(1, 2));
}
