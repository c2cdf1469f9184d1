/*
 * Keeps preferences in one ordered map from key to a variant of int, float or string. The typed
 * getters go through Find, which gives null both for a missing key and for a value of another
 * kind, so the caller's default covers both cases. The typed setters go through Set, where the
 * last write decides the kind.
 */
#include "Engine/Storage/MemoryPreferenceStore.h"

#include <utility>

namespace Engine {

template <typename T>
const T* MemoryPreferenceStore::Find(const std::string& key) const {
    const auto found = values_.find(key);
    // The pointer leads into the map, so it holds only until the entry is overwritten or erased;
    // the getters copy the value at once.
    return found == values_.end() ? nullptr : std::get_if<T>(&found->second);
}

int MemoryPreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    const auto* value = Find<int>(key);
    return value ? *value : defaultValue;
}

float MemoryPreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    const auto* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string MemoryPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto* value = Find<std::string>(key);
    return value ? *value : defaultValue;
}

void MemoryPreferenceStore::SetInt(const std::string& key, int value) { Set(key, value); }
void MemoryPreferenceStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void MemoryPreferenceStore::Set(const std::string& key, Value value) {
    // Replaces the kind along with the value: after SetInt and then SetString on one key, GetInt
    // gives its default.
    values_.insert_or_assign(key, std::move(value));
}

bool MemoryPreferenceStore::HasKey(const std::string& key) const { return values_.contains(key); }

std::optional<PreferenceKind> MemoryPreferenceStore::KindOf(const std::string& key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    // The variant's index becomes the enum value, so both orders must match: a float is
    // alternative 1, as is PreferenceKind::Float.
    return static_cast<PreferenceKind>(found->second.index());
}

void MemoryPreferenceStore::DeleteKey(const std::string& key) { values_.erase(key); }

void MemoryPreferenceStore::DeleteAll() { values_.clear(); }

std::vector<std::string> MemoryPreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

} // namespace Engine
