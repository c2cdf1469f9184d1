/*
 * Stores string pairs in a vector and searches it linearly, which keeps insertion order and suits
 * small sets.
 */
#include "Engine/Services/EventProperties.h"

#include "Engine/Core/Exceptions.h"

#include <nlohmann/json.hpp>

namespace Engine {

EventProperties::EventProperties(std::initializer_list<Entry> entries) {
    // Going through Add means a key repeated in the list throws.
    for (const auto& [key, value] : entries) Add(key, value);
}

void EventProperties::Add(std::string key, std::string value) {
    if (Contains(key))
        throw ArgumentException("An item with the same key has already been added. Key: " + key);
    entries_.emplace_back(std::move(key), std::move(value));
}

void EventProperties::Set(const std::string& key, std::string value) {
    for (auto& entry : entries_) {
        if (entry.first == key) {
            // The entry keeps its place: with a=1, b=2, setting a to 3 gives a=3, b=2.
            entry.second = std::move(value);
            return;
        }
    }
    entries_.emplace_back(key, std::move(value));
}

const std::string* EventProperties::Find(const std::string& key) const {
    for (const auto& entry : entries_)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

nlohmann::ordered_json EventProperties::ToJson() const {
    // Starting from an explicit object makes an empty set serialise as {} rather than null.
    auto object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : entries_) object[key] = value;
    return object;
}

} // namespace Engine
