/*
 * Offers a minimum search, an emptiness test, set building and a loop over standard ranges. The
 * Detail templates let one algorithm serve plain values as well as pointers and optionals: they
 * decide at compile time whether a type can be null and how its value is reached. The overloads
 * taking a pointer to a range only check it and then forward to the reference versions.
 */
#pragma once
// Sequence helpers over standard ranges.
#include "Engine/Core/Exceptions.h"

#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <ranges>
#include <type_traits>
#include <unordered_set>

namespace Hollowpine::Infrastructure {

namespace Detail {
template <typename T>
struct IsNullable : std::false_type {};
template <typename T>
struct IsNullable<T*> : std::true_type {};
template <typename T>
struct IsNullable<std::shared_ptr<T>> : std::true_type {};
template <typename T>
struct IsNullable<std::unique_ptr<T>> : std::true_type {};
template <typename T>
struct IsNullable<std::optional<T>> : std::true_type {};

template <typename T>
[[nodiscard]] bool IsNull(const T& value) {
    // The branch is chosen at compile time, so a type without operator! still compiles here and
    // simply counts as never null.
    if constexpr (IsNullable<std::remove_cvref_t<T>>::value) return !value;
    else return false;
}

template <typename T>
[[nodiscard]] const auto& Deref(const T& value) {
    if constexpr (IsNullable<std::remove_cvref_t<T>>::value) return *value;
    else return value;
}

template <typename F>
[[nodiscard]] bool IsEmptyFunction(const F&) { return false; }
// Overload resolution prefers this more specialised version for a std::function, the one callable
// tested for emptiness; a lambda goes to the version above.
template <typename R, typename... A>
[[nodiscard]] inline bool IsEmptyFunction(const std::function<R(A...)>& function) { return !function; }
} // namespace Detail

class EnumerableExtensions {
public:
    static constexpr const char* NoElementsMessage = "Sequence contains no elements";

    // The element with the smallest key; among equal keys the earliest wins. Null
    // elements give way to the next one; a null key gives way too; an element with a
    // null key never displaces a minimum.
    template <std::ranges::input_range Range, typename Selector>
    [[nodiscard]] static std::ranges::range_value_t<Range> MinBy(const Range& source, const Selector& selector) {
        if (Detail::IsEmptyFunction(selector)) throw Engine::ArgumentNullException("selector");
        auto it = std::ranges::begin(source);
        const auto end = std::ranges::end(source);
        if (it == end) throw Engine::InvalidOperationException(NoElementsMessage);
        // The minimum is a copy and is returned by value, so the element type must be copyable.
        // With a single element the loop never runs and the selector is not called.
        std::ranges::range_value_t<Range> minimum = *it;
        for (++it; it != end; ++it) {
            const auto& element = *it;
            if (Detail::IsNull(minimum)) {
                minimum = element;
                continue;
            }
            // The key of the current minimum is computed again on each pass instead of being kept,
            // so a selector should be cheap and free of side effects: five non-null elements with
            // non-null keys cost eight calls.
            const auto minimumKey = selector(minimum);
            if (Detail::IsNull(minimumKey)) {
                minimum = element;
                continue;
            }
            // The element itself has not been tested for null here, so a selector used on nullable
            // elements must accept a null argument.
            const auto elementKey = selector(element);
            if (Detail::IsNull(elementKey)) continue;
            // Needs only operator<= on the keys. For keys 3, 1, 1 the second element replaces the
            // first because 3 <= 1 is false, and the third is passed over because 1 <= 1 holds.
            if (!(Detail::Deref(minimumKey) <= Detail::Deref(elementKey))) minimum = element;
        }
        return minimum;
    }

    // A null source pointer fails with an argument-null error naming "source".
    template <typename Range, typename Selector>
    [[nodiscard]] static auto MinBy(const Range* source, const Selector& selector) {
        if (source == nullptr) throw Engine::ArgumentNullException("source");
        return MinBy(*source, selector);
    }

    template <std::ranges::input_range Range>
    [[nodiscard]] static bool IsEmpty(const Range& source) {
        return std::ranges::begin(source) == std::ranges::end(source);
    }

    // Duplicates collapse into one entry. The iterator-pair constructor requires begin and end of
    // the same type.
    template <std::ranges::input_range Range>
    [[nodiscard]] static auto ToHashSet(const Range& source) {
        return std::unordered_set<std::ranges::range_value_t<Range>>(std::ranges::begin(source),
                                                                     std::ranges::end(source));
    }

    // With a hash and an equality comparer.
    template <std::ranges::input_range Range, typename Hash, typename Equal>
    [[nodiscard]] static auto ToHashSet(const Range& source, Hash hash, Equal equal) {
        // The given hash and equal objects are handed to the set, so comparers that carry state
        // work. Of items that compare equal, the first one inserted stays.
        std::unordered_set<std::ranges::range_value_t<Range>, Hash, Equal> set(0, hash, equal);
        for (const auto& item : source) set.insert(item);
        return set;
    }

    template <std::ranges::input_range Range, typename Action>
    static void ForEach(const Range& source, const Action& action) {
        // Checked before the loop, so an empty function fails even when the source has no items.
        if (Detail::IsEmptyFunction(action)) throw Engine::ArgumentNullException("action");
        for (const auto& item : source) action(item);
    }

    template <typename Range, typename Action>
    static void ForEach(const Range* source, const Action& action) {
        if (source == nullptr) throw Engine::ArgumentNullException("source");
        ForEach(*source, action);
    }
};

} // namespace Hollowpine::Infrastructure
