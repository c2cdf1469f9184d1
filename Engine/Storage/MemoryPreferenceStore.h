#pragma once
// A preference store held in memory only: what tests install, and the read cache of
// the SQLite store. A read of a key stored as another kind returns the default.
#include <map>
#include <string>
#include <variant>

#include "Engine/Storage/IPreferenceStore.h"

namespace Engine {

class MemoryPreferenceStore : public IPreferenceStore {
public:
    // The alternatives are in the order of PreferenceKind.
    using Value = std::variant<int, float, std::string>;

    [[nodiscard]] int GetInt(const std::string& key, int defaultValue = 0) const override;
    [[nodiscard]] float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    [[nodiscard]] std::string GetString(const std::string& key, const std::string& defaultValue = {}) const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    [[nodiscard]] bool HasKey(const std::string& key) const override;
    [[nodiscard]] std::optional<PreferenceKind> KindOf(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    [[nodiscard]] std::vector<std::string> Keys() const override;
    // Nothing to flush.
    void Save() override {}

    // Stores a value of any kind (used when loading from a file).
    void Set(const std::string& key, Value value);
    [[nodiscard]] std::size_t Count() const { return values_.size(); }

private:
    template <typename T>
    [[nodiscard]] const T* Find(const std::string& key) const;

    // Ordered, so that Keys() is stable.
    std::map<std::string, Value, std::less<>> values_;
};

} // namespace Engine
