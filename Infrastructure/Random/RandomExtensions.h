#pragma once
// Random picks and shuffles. Picks draw through Randomizer::Current(); Shuffle
// draws from the engine generator directly.
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Random.h"
#include "Infrastructure/Random/Randomizer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Hollowpine::Infrastructure {

class RandomExtensions {
public:
    static constexpr std::array<int, 2> minusOrPlusMultiplierValues{-1, 1};

    static constexpr const char* EmptySourceMessage = "Can't get random item from empty source";

    // The element at Range(count); the list is left as it is (removeItem has no effect).
    template <typename T>
    [[nodiscard]] static const T& TakeRandomItem(const std::vector<T>& source, bool removeItem = false) {
        (void)removeItem;
        if (source.empty()) throw Engine::ArgumentOutOfRangeException("source", EmptySourceMessage);
        return source[static_cast<std::size_t>(Randomizer::Current().Range(static_cast<int>(source.size())))];
    }

    template <typename T, std::size_t N>
    [[nodiscard]] static const T& TakeRandomItem(const std::array<T, N>& source) {
        if (source.empty()) throw Engine::ArgumentOutOfRangeException("source", EmptySourceMessage);
        return source[static_cast<std::size_t>(Randomizer::Current().Range(static_cast<int>(N)))];
    }

    // Removes a random element and returns it; one element is taken without a draw.
    template <typename T>
    static T TakeAndRemoveRandomItem(std::vector<T>& source, bool removeItem = false) {
        (void)removeItem;
        if (source.empty()) throw Engine::ArgumentOutOfRangeException("source", EmptySourceMessage);
        const int index = source.size() == 1 ? 0 : Randomizer::Current().Range(0, static_cast<int>(source.size()));
        T item = std::move(source[static_cast<std::size_t>(index)]);
        source.erase(source.begin() + index);
        return item;
    }

    // Forward Fisher-Yates in place; returns the same list.
    template <typename T>
    static std::vector<T>& Shuffle(std::vector<T>& list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto j = static_cast<std::size_t>(
                Engine::Random::Range(static_cast<int>(i), static_cast<int>(list.size())));
            T remembered = std::move(list[i]);
            list[i] = std::move(list[j]);
            list[j] = std::move(remembered);
        }
        return list;
    }

    // Draws Range(from, max) until the value is not an exception. Never ends when
    // every value of the range is excluded: keep the range wider than the set.
    template <typename Set>
    [[nodiscard]] static int RangeWithExceptions(int from, int max, const Set& exceptions) {
        while (true) {
            const int value = Randomizer::Current().Range(from, max);
            if (std::find(std::begin(exceptions), std::end(exceptions), value) == std::end(exceptions)) return value;
        }
    }

    [[nodiscard]] static int RangeWithExceptions(int from, int max, int exception) {
        return RangeWithExceptions(from, max, std::array<int, 1>{exception});
    }

    [[nodiscard]] static int RangeWithExceptions(int from, int max, std::initializer_list<int> exceptions) {
        return RangeWithExceptions(from, max, std::vector<int>(exceptions));
    }

    // -1 or 1.
    [[nodiscard]] static int RandomMinusFactor() { return TakeRandomItem(minusOrPlusMultiplierValues); }

    // Runs one of the functions, picked at random, and returns its result.
    template <typename R>
    static R ExecuteRandom(const std::vector<std::function<R()>>& functions) {
        return TakeRandomItem(functions)();
    }
};

} // namespace Hollowpine::Infrastructure
