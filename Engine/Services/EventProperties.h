#pragma once
// The string properties of one analytics event or error report, kept in the order
// they were added (log lines and service parameters follow that order).
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <utility>
#include <vector>

namespace Engine {

class EventProperties {
public:
    using Entry = std::pair<std::string, std::string>;

    EventProperties() = default;
    EventProperties(std::initializer_list<Entry> entries);

    // Adds a new key; a key that is already there throws ArgumentException.
    void Add(std::string key, std::string value);
    // Adds the key or replaces its value in place.
    void Set(const std::string& key, std::string value);
    [[nodiscard]] bool Contains(const std::string& key) const { return Find(key) != nullptr; }
    // The value of key, or null.
    [[nodiscard]] const std::string* Find(const std::string& key) const;

    [[nodiscard]] std::size_t Size() const { return entries_.size(); }
    [[nodiscard]] bool Empty() const { return entries_.empty(); }
    [[nodiscard]] auto begin() const { return entries_.begin(); }
    [[nodiscard]] auto end() const { return entries_.end(); }
    [[nodiscard]] const std::vector<Entry>& Entries() const { return entries_; }

    // A JSON object with the entries in order.
    [[nodiscard]] nlohmann::ordered_json ToJson() const;

    friend bool operator==(const EventProperties&, const EventProperties&) = default;

private:
    std::vector<Entry> entries_;
};

} // namespace Engine
