#pragma once
// A dictionary from a first key to an inner dictionary from a second key to a value.
#include <unordered_map>

namespace Hollowpine::Infrastructure {

template <typename Key1, typename Key2, typename Value>
class MultiKeyDictionary {
public:
    using Inner = std::unordered_map<Key2, Value>;

    // The inner dictionary of key1, created empty when missing (reading never fails).
    Inner& operator[](const Key1& key1) { return map[key1]; }

    [[nodiscard]] bool ContainsKey(const Key1& key1, const Key2& key2) const {
        const auto it = map.find(key1);
        return it != map.end() && it->second.contains(key2);
    }

    [[nodiscard]] bool ContainsKey(const Key1& key1) const { return map.contains(key1); }
    [[nodiscard]] std::size_t Count() const { return map.size(); }

private:
    std::unordered_map<Key1, Inner> map;
};

} // namespace Hollowpine::Infrastructure
