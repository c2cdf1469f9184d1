#pragma once
#include <string>

namespace Hollowpine::Infrastructure {

class DictionaryExtensions {
public:
    // The value under key; created with valueCreator(key) and stored when missing.
    template <typename Map, typename Key, typename Creator>
    static typename Map::mapped_type& GetOrCreateCached(Map& dictionary, const Key& key, const Creator& valueCreator) {
        auto it = dictionary.find(key);
        if (it == dictionary.end()) it = dictionary.emplace(key, valueCreator(key)).first;
        return it->second;
    }

    // "key: value" pairs joined by ", " in the map's order; for log lines.
    template <typename Map>
    [[nodiscard]] static std::string DumpToString(const Map& properties) {
        std::string result;
        for (const auto& [key, value] : properties) {
            if (!result.empty()) result += ", ";
            result += key;
            result += ": ";
            result += value;
        }
        return result;
    }
};

} // namespace Hollowpine::Infrastructure
