#pragma once
// Strings and integers stored encrypted in the current preference store under a
// per-installation key. A value that cannot be decrypted reads as missing (the
// caller's default) and is reported as a handled error in the log.
//
// An entry is stored under "enc:" + the hex of a keyed BLAKE2b hash of its name; its
// value is base64 of nonce + XSalsa20-Poly1305 box of (name, value), so the names can
// be listed for export without being readable in the file. Main thread only.
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class EncryptedPreferences {
public:
    static void SetString(const std::string& key, const std::string& value);
    [[nodiscard]] static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    static void SetInt(const std::string& key, int value);
    [[nodiscard]] static int GetInt(const std::string& key, int defaultValue = 0);
    [[nodiscard]] static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    // The plain key names of every encrypted entry (for export).
    [[nodiscard]] static std::vector<std::string> Keys();
    // Uses this 32-byte key instead of the one kept in the data folder (tests).
    static void SetKey(const std::vector<unsigned char>& key);
    // Loads or creates the installation key in this folder (owner-only file).
    static void UseKeyFolder(const std::string& folder);
    // Forgets the key in use; the next use falls back to a temporary one (tests).
    static void ResetKey();

    // The name of the key file inside the data folder.
    static constexpr const char* KeyFileName = "preferences.key";
    // What every encrypted entry's name in the store begins with.
    static constexpr const char* EntryPrefix = "enc:";
};

} // namespace Engine
