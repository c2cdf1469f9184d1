/*
 * Checks which events a ReactiveCollection raises for each kind of change, in what order, and that
 * refused indices change nothing. Tests that use EventLog attach it once the collection holds its
 * starting items, so those leave no lines; the log turns events into short strings and the test
 * compares the whole list, which catches missing, extra and swapped events alike. The later tests
 * subscribe plain lambdas to look at starting counts, the read-only interface, changes made from
 * inside a handler and disposal after the collection is gone.
 */
#include "Engine/Reactive/ReactiveCollection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Every event of a collection, as text, in the order raised.
struct EventLog {
    std::vector<std::string> lines;
    CompositeDisposable subscriptions;

    // The handlers capture this, so a log has to stay at one address while it is subscribed; a
    // copy or move would leave them writing to the old object.
    explicit EventLog(const IReadOnlyReactiveCollection<std::string>& collection) {
        collection.ObserveAdd()
            .Subscribe([this](const CollectionAddEvent<std::string>& e) {
                lines.push_back("add " + std::to_string(e.Index) + " " + e.Value);
            })
            .AddTo(subscriptions);
        collection.ObserveRemove()
            .Subscribe([this](const CollectionRemoveEvent<std::string>& e) {
                lines.push_back("remove " + std::to_string(e.Index) + " " + e.Value);
            })
            .AddTo(subscriptions);
        collection.ObserveReplace()
            .Subscribe([this](const CollectionReplaceEvent<std::string>& e) {
                lines.push_back("replace " + std::to_string(e.Index) + " " + e.OldValue + ">" + e.NewValue);
            })
            .AddTo(subscriptions);
        collection.ObserveReset().Subscribe([this] { lines.push_back("reset"); }).AddTo(subscriptions);
        collection.ObserveCountChanged()
            .Subscribe([this](std::size_t count) { lines.push_back("count " + std::to_string(count)); })
            .AddTo(subscriptions);
    }
    // Each test declares its log after the collection, so this runs while the collection still
    // exists and no handler can reach lines once it is destroyed.
    ~EventLog() { subscriptions.Dispose(); }
};

} // namespace

TEST(ReactiveCollection, AddAndInsertRaiseAddThenCount) {
    ReactiveCollection<std::string> items;
    EventLog log(items);
    items.Add("hat");
    // Reports index 0, the place the new item takes, and raises nothing for "hat", which moves to
    // index 1.
    items.Insert(0, "cap");
    EXPECT_THAT(items.Items(), ElementsAre("cap", "hat"));
    EXPECT_THAT(log.lines, ElementsAre("add 0 hat", "count 1", "add 0 cap", "count 2"));
}

TEST(ReactiveCollection, RemoveRaisesRemoveThenCountAndReportsMissingValues) {
    ReactiveCollection<std::string> items({"a", "b", "c"});
    EventLog log(items);
    EXPECT_TRUE(items.Remove("b"));
    EXPECT_FALSE(items.Remove("z"));
    items.RemoveAt(0);
    EXPECT_THAT(items.Items(), ElementsAre("c"));
    EXPECT_THAT(log.lines, ElementsAre("remove 1 b", "count 2", "remove 0 a", "count 1"));
}

TEST(ReactiveCollection, SetRaisesReplaceWithoutCount) {
    ReactiveCollection<std::string> items({"a", "b"});
    EventLog log(items);
    items.Set(1, "x");
    EXPECT_EQ(items[1], "x");
    EXPECT_THAT(log.lines, ElementsAre("replace 1 b>x"));
}

TEST(ReactiveCollection, ClearRaisesResetAndCountOnlyWhenItHadItems) {
    ReactiveCollection<std::string> items({"a"});
    EventLog log(items);
    items.Clear();
    // The second call finds nothing to remove: it still raises reset, but the count stays 0, so no
    // count line follows.
    items.Clear();
    EXPECT_EQ(items.Count(), 0u);
    EXPECT_THAT(log.lines, ElementsAre("reset", "count 0", "reset"));
}

TEST(ReactiveCollection, OutOfRangeIndicesAreRefusedWithoutEvents) {
    ReactiveCollection<std::string> items({"a"});
    EventLog log(items);
    // Index 1 is the end position of a one-item list, so Insert is tried one further, with 2,
    // while RemoveAt and Set already fail at 1.
    EXPECT_THROW(items.Insert(2, "x"), ArgumentOutOfRangeException);
    EXPECT_THROW(items.RemoveAt(1), ArgumentOutOfRangeException);
    EXPECT_THROW(items.Set(1, "x"), ArgumentOutOfRangeException);
    EXPECT_THAT(log.lines, IsEmpty());
    EXPECT_THAT(items.Items(), ElementsAre("a"));
}

TEST(ReactiveCollection, CountChangedCanStartWithTheCurrentCount) {
    ReactiveCollection<int> items({1, 2});
    std::vector<std::size_t> counts;
    items.ObserveCountChanged(true).Subscribe([&](std::size_t count) { counts.push_back(count); });
    items.Add(3);
    EXPECT_THAT(counts, ElementsAre(2u, 3u));
}

TEST(ReactiveCollection, ReadOnlyViewSeesContentsAndEvents) {
    ReactiveCollection<std::string> items;
    const IReadOnlyReactiveCollection<std::string>& view = items;
    int adds = 0;
    view.ObserveAdd().Subscribe([&] { ++adds; });
    items.Add("hat");
    EXPECT_TRUE(view.Contains("hat"));
    EXPECT_FALSE(view.Contains("cap"));
    EXPECT_EQ(adds, 1);
    std::vector<std::string> walked(view.begin(), view.end());
    EXPECT_THAT(walked, ElementsAre("hat"));
}

TEST(ReactiveCollection, HandlersMayChangeTheCollection) {
    ReactiveCollection<int> items;
    items.ObserveAdd().Subscribe([&](const CollectionAddEvent<int>& e) {
        // Runs inside Add: 50 has been stored at index 1 and is taken out again before Add
        // returns. e.Index is still right because no other handler has moved items.
        if (e.Value > 10) items.RemoveAt(e.Index); // refuse large values
    });
    items.Add(5);
    items.Add(50);
    EXPECT_THAT(items.Items(), ElementsAre(5));
}

TEST(ReactiveCollection, DisposingAfterTheCollectionIsGoneIsHarmless) {
    Disposable subscription;
    {
        ReactiveCollection<int> items;
        subscription = items.ObserveCountChanged(true).Subscribe([](std::size_t) {});
    }
    EXPECT_NO_THROW(subscription.Dispose());
}
