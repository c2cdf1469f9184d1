#pragma once
// Strings and integers stored encrypted in the current preference store under a
// per-installation key. A value that cannot be decrypted reads as missing (the
// caller's default) and is reported as a handled error in the log.
//
// An entry is stored under "enc:" + the hex of a keyed BLAKE2b hash of its name; its
// value is base64 of nonce + XSalsa20-Poly1305 box of (name, value), so the names can
// be listed for export without being readable in the file.
//
// Beside the entries the store keeps a check value of the key (KeyCheckEntry), so that
// a key file that was removed, replaced or damaged is recognised before anything is
// written with the wrong key. The key is right when the check value matches, or when a
// stored entry opens with it (stores written before the check value existed); the check
// value is then written. With the wrong key (or none that can be trusted) the stored
// entries are left untouched: reads give the caller's defaults, writes are held in
// memory for this run only, and an error names the key file and says to put the old
// one back. Main thread only.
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
    // Loads or creates the installation key in this folder (owner-only file). A key file
    // that is missing, broken or a symbolic link is never replaced while the store holds
    // encrypted values: they stay locked until the old key file is back. With
    // mayCreate false (a read-only export) no key file is ever created.
    static void UseKeyFolder(const std::string& folder, bool mayCreate = true);
    // Forgets the key in use; the next use falls back to a temporary one (tests).
    static void ResetKey();

    // True while the key in use does not open the current store's encrypted values:
    // they read as defaults and writes stay in memory.
    [[nodiscard]] static bool IsLocked();
    // Why the values are locked and what to do about it; empty when they are not.
    [[nodiscard]] static std::string LockReason();

    // The name of the key file inside the data folder.
    static constexpr const char* KeyFileName = "preferences.key";
    // What every encrypted entry's name in the store begins with.
    static constexpr const char* EntryPrefix = "enc:";
    // The store entry holding the check value of the key (never exported or imported).
    static constexpr const char* KeyCheckEntry = "enc:key-check";
};

} // namespace Engine
