/*
 * Checks the small helpers for sequences, sets, maps, linked lists and lazily filled fields. Null
 * has two forms here: a null pointer to a container and an empty std::function, and both are
 * refused with an exception that names the parameter. Several tests count how often a callback
 * runs, since creating a value only once is the point of the caching helpers.
 */
#include "Infrastructure/Extensions/DictionaryExtensions.h"
#include "Infrastructure/Extensions/EnumerableExtensions.h"
#include "Infrastructure/Extensions/HashSetExtensions.h"
#include "Infrastructure/Extensions/LinkedListNodeExtensions.h"
#include "Infrastructure/Extensions/MultiKeyDictionary.h"
#include "Infrastructure/Extensions/ObjectExtensions.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Hollowpine::Tests {
namespace {

using namespace Hollowpine::Infrastructure;

struct Keyed {
    std::string name;
    int key;
};

TEST(EnumerableExtensions, MinByReturnsTheFirstOfEqualSmallestKeys) {
    const std::vector<Keyed> items{{"a", 3}, {"b", 1}, {"c", 1}, {"d", 2}};
    // Both b and c have the key 1, so a later element must be strictly smaller to replace the one
    // found first.
    EXPECT_EQ(EnumerableExtensions::MinBy(items, [](const Keyed& k) { return k.key; }).name, "b");
}

TEST(EnumerableExtensions, MinByLetsNullElementsAndNullKeysGiveWay) {
    const auto a = std::make_shared<Keyed>(Keyed{"a", 5});
    const auto b = std::make_shared<Keyed>(Keyed{"b", 7});
    const auto keyless = std::make_shared<Keyed>(Keyed{"keyless", -1});
    // The selector dereferences its argument unchecked, so null elements have to be skipped before
    // it is called. The keyless item stands both before and after a, so a missing key must lose as
    // the first candidate and as a later one. Of the remaining keys 5 and 7, a has the smaller.
    const std::vector<std::shared_ptr<Keyed>> items{nullptr, keyless, a, keyless, b};
    const auto key = [](const std::shared_ptr<Keyed>& k) -> std::optional<int> {
        if (k->key < 0) return std::nullopt;
        return k->key;
    };
    EXPECT_EQ(EnumerableExtensions::MinBy(items, key), a);
}

TEST(EnumerableExtensions, MinByRefusesEmptyAndNullArguments) {
    const std::vector<int> empty;
    EXPECT_THROW((void)EnumerableExtensions::MinBy(empty, [](int v) { return v; }), Engine::InvalidOperationException);
    // A typed null pointer stands for a missing sequence, which is a different error from an empty
    // one.
    const std::vector<int>* none = nullptr;
    try {
        (void)EnumerableExtensions::MinBy(none, [](int v) { return v; });
        // Reached only when nothing was thrown, so a silent success fails the test.
        FAIL();
    } catch (const Engine::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "source");
    }
    // The list is not empty, so the exception can only come from the missing selector.
    const std::vector<int> values{1};
    try {
        (void)EnumerableExtensions::MinBy(values, std::function<int(int)>{});
        FAIL();
    } catch (const Engine::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "selector");
    }
}

TEST(EnumerableExtensions, ForEachVisitsInOrderAndRefusesNulls) {
    std::vector<int> visited;
    EnumerableExtensions::ForEach(std::vector<int>{3, 1, 2}, [&](int v) { visited.push_back(v); });
    EXPECT_EQ(visited, (std::vector<int>{3, 1, 2}));
    const std::vector<int>* none = nullptr;
    EXPECT_THROW(EnumerableExtensions::ForEach(none, [](int) {}), Engine::ArgumentNullException);
    try {
        // The sequence holds three values here, which leaves the empty action as the sole reason
        // to refuse.
        EnumerableExtensions::ForEach(visited, std::function<void(int)>{});
        FAIL();
    } catch (const Engine::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "action");
    }
}

TEST(EnumerableExtensions, IsEmptyAndToHashSet) {
    EXPECT_TRUE(EnumerableExtensions::IsEmpty(std::vector<int>{}));
    EXPECT_FALSE(EnumerableExtensions::IsEmpty(std::vector<int>{0}));
    const auto set = EnumerableExtensions::ToHashSet(std::vector<int>{1, 2, 2, 3});
    EXPECT_EQ(set.size(), 3u);
    // Hash and equality both ignore the case of the first letter. They must agree, or "a" and "A"
    // could land in different buckets and both be kept, giving three entries and not two.
    const auto caseless = EnumerableExtensions::ToHashSet(
        std::vector<std::string>{"a", "A", "b"}, [](const std::string& s) { return std::hash<char>()(std::tolower(s[0])); },
        [](const std::string& x, const std::string& y) { return std::tolower(x[0]) == std::tolower(y[0]); });
    EXPECT_EQ(caseless.size(), 2u);
    std::unordered_set<int> target{1};
    // The 1 is already in the set and is passed over, so three elements remain.
    HashSetExtensions::AddRange(target, std::vector<int>{1, 4, 5});
    EXPECT_EQ(target, (std::unordered_set<int>{1, 4, 5}));
}

TEST(DictionaryExtensions, GetOrCreateCachedCreatesOnlyOnce) {
    std::map<int, std::string> cache;
    int created = 0;
    const auto creator = [&](int key) {
        ++created;
        return std::to_string(key * 2);
    };
    EXPECT_EQ(DictionaryExtensions::GetOrCreateCached(cache, 4, creator), "8");
    EXPECT_EQ(DictionaryExtensions::GetOrCreateCached(cache, 4, creator), "8");
    // The second request for key 4 is served from the map. Without the count, a creator that ran
    // twice would go unnoticed, as it gives the same text again.
    EXPECT_EQ(created, 1);
}

TEST(DictionaryExtensions, DumpToStringJoinsEntriesInMapOrder) {
    const std::map<std::string, std::string> properties{{"a", "1"}, {"b", "2"}};
    // The map sorts by key, which makes the order predictable, and the separator stands only
    // between entries.
    EXPECT_EQ(DictionaryExtensions::DumpToString(properties), "a: 1, b: 2");
    EXPECT_EQ(DictionaryExtensions::DumpToString(std::map<std::string, std::string>{}), "");
}

TEST(MultiKeyDictionary, ReadingANewFirstKeyStoresAnEmptyInnerDictionary) {
    MultiKeyDictionary<std::string, int, double> dictionary;
    EXPECT_FALSE(dictionary.ContainsKey("x", 1));
    // Reading through the brackets is not free of effects: it stores an empty inner dictionary, so
    // "x" exists as a first key although no pair does.
    EXPECT_TRUE(dictionary["x"].empty());
    EXPECT_TRUE(dictionary.ContainsKey("x"));
    EXPECT_FALSE(dictionary.ContainsKey("x", 1));
    // The brackets return the stored inner dictionary by reference, so this write is still there
    // on the next lookup.
    dictionary["x"][1] = 2.5;
    EXPECT_TRUE(dictionary.ContainsKey("x", 1));
    EXPECT_FALSE(dictionary.ContainsKey("x", 2));
}

TEST(LinkedListNodeExtensions, NodeNeighboursAndFindOrThrow) {
    std::list<int> list{1, 2, 3, 2};
    const auto two = LinkedListNodeExtensions::FindOrThrow(list, 2);
    // The value 2 occurs twice, and the iterator must be that of its first occurrence, the second
    // node.
    EXPECT_EQ(two, std::next(list.begin()));
    EXPECT_TRUE(LinkedListNodeExtensions::HasNextNode(list, two));
    EXPECT_TRUE(LinkedListNodeExtensions::HasPreviousNode(list, two));
    // An iterator does not know its list, so the list is passed along to recognise the two ends.
    EXPECT_FALSE(LinkedListNodeExtensions::HasPreviousNode(list, list.begin()));
    EXPECT_FALSE(LinkedListNodeExtensions::HasNextNode(list, std::prev(list.end())));
    try {
        (void)LinkedListNodeExtensions::FindOrThrow(list, 9);
        FAIL();
    } catch (const Engine::ArgumentException& error) {
        // The bare message is compared, and the parameter name is checked on its own.
        EXPECT_EQ(error.BareMessage(), "Collection doesn't contain specified item.");
        EXPECT_EQ(error.ParamName(), "itemToFind");
    }
}

TEST(ObjectExtensions, GetFieldInitialisesAnEmptyFieldOnce) {
    std::unique_ptr<int> field;
    int initialisations = 0;
    const auto init = [&] {
        ++initialisations;
        field = std::make_unique<int>(5);
    };
    // The accessor returns a reference, so the helper sees the value that the initialiser puts
    // into the field. Returning by value would not compile, as a unique pointer cannot be copied.
    EXPECT_EQ(*ObjectExtensions::GetField([&]() -> auto& { return field; }, init), 5);
    EXPECT_EQ(*ObjectExtensions::GetField([&]() -> auto& { return field; }, init), 5);
    EXPECT_EQ(initialisations, 1);
}

} // namespace
} // namespace Hollowpine::Tests
