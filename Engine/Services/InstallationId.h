#pragma once
// The id of this installation: a UUID made once and kept in the preference store.
#include <string>

namespace Engine {

class IPreferenceStore;

class InstallationId {
public:
    static constexpr const char* PreferenceKey = "CrashReporter.InstallationId";
    // The stored id; a missing or damaged one is replaced by a new id, stored and saved.
    [[nodiscard]] static std::string LoadOrCreate(IPreferenceStore& store);
};

} // namespace Engine
