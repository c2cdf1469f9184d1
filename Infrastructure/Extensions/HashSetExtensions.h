#pragma once
#include <ranges>

namespace Hollowpine::Infrastructure {

class HashSetExtensions {
public:
    // Adds every item to the set.
    template <typename Set, std::ranges::input_range Items>
    static void AddRange(Set& set, const Items& items) {
        for (const auto& item : items) set.insert(item);
    }
};

} // namespace Hollowpine::Infrastructure
