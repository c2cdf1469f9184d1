#pragma once
// The key-value preference store: integers, floats and strings by key.
// Every write is committed at once; Save() also makes it durable on disk.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

enum class PreferenceKind { Int, Float, String };

class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;

    [[nodiscard]] virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    [[nodiscard]] virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    [[nodiscard]] virtual std::string GetString(const std::string& key, const std::string& defaultValue = {}) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    [[nodiscard]] virtual bool HasKey(const std::string& key) const = 0;
    [[nodiscard]] virtual std::optional<PreferenceKind> KindOf(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Every key, in a stable order (for export).
    [[nodiscard]] virtual std::vector<std::string> Keys() const = 0;
    // Flushes to durable storage.
    virtual void Save() = 0;
};

// The store the game uses. Tests install an in-memory store.
class Preferences {
public:
    [[nodiscard]] static IPreferenceStore& Current();
    static void SetCurrent(std::shared_ptr<IPreferenceStore> store);
    // Changes whenever another store is installed, so that what was checked against
    // one store (the encryption key) is checked again against the next.
    [[nodiscard]] static std::uint64_t Generation();
};

} // namespace Engine
