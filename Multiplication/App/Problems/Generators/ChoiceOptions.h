#pragma once
// A set of option values that keeps insertion order (four values at most, so a
// linear search is the fastest lookup).
#include <algorithm>
#include <vector>

namespace Hollowpine::Multiplication::App::Problems::Generators {

class ChoiceOptions {
public:
    [[nodiscard]] bool Contains(int value) const { return std::ranges::find(values, value) != values.end(); }
    // Adds the value unless it is already there; returns whether it was added.
    bool Add(int value) {
        if (Contains(value)) return false;
        values.push_back(value);
        return true;
    }
    [[nodiscard]] int Count() const { return static_cast<int>(values.size()); }
    [[nodiscard]] const std::vector<int>& Values() const { return values; }
    [[nodiscard]] auto begin() const { return values.begin(); }
    [[nodiscard]] auto end() const { return values.end(); }

private:
    std::vector<int> values;
};

} // namespace Hollowpine::Multiplication::App::Problems::Generators
