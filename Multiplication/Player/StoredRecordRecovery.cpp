/*
 * Saves a stored value that could not be read by copying it to an unused backup key, then reports
 * what happened. The value under the original key is not changed here: the caller overwrites it
 * afterwards, so the copy has to come first. Backup keys are looked up in the same store, plain or
 * encrypted, that receives the copy.
 */
#include "Multiplication/Player/StoredRecordRecovery.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/Storage/IPreferenceStore.h"
#include "Multiplication/Diagnostics/Exceptions.h"

namespace Hollowpine::Multiplication::Player {
namespace {

bool Holds(const std::string& key, StoredValueKind kind) {
    return kind == StoredValueKind::Encrypted ? Engine::EncryptedPreferences::HasKey(key)
                                              : Engine::Preferences::Current().HasKey(key);
}

} // namespace

// Probes names until one is unused. With key.broken and key.broken-2 both taken, the result is
// key.broken-3. Nothing is reserved, so the name is free only until something is written under it.
std::string StoredRecordRecovery::FreeBackupKey(const std::string& key, StoredValueKind kind) {
    const std::string first = key + BackupSuffix;
    if (!Holds(first, kind)) return first;
    for (int number = 2;; ++number) {
        auto candidate = first + "-" + std::to_string(number);
        if (!Holds(candidate, kind)) return candidate;
    }
}

std::string StoredRecordRecovery::KeepBrokenValue(const std::string& owner, const std::string& key,
                                                  const std::string& text, StoredValueKind kind,
                                                  const std::string& reason) {
    const auto backupKey = FreeBackupKey(key, kind);
    if (kind == StoredValueKind::Encrypted) {
        // Private data stays private in its backup too.
        Engine::EncryptedPreferences::SetString(backupKey, text);
    } else {
        Engine::Preferences::Current().SetString(backupKey, text);
    }
    // Reported after the copy is stored, so the message names a key that has already been written.
    ReportHandledPlayerDataError(owner, "the stored \"" + key + "\" could not be read (" + reason +
                                            "); kept it under \"" + backupKey +
                                            "\" and started that record from its default");
    return backupKey;
}

bool StoredRecordRecovery::KeepValueOfAnotherKind(const std::string& owner, const std::string& key) {
    auto& store = Engine::Preferences::Current();
    const auto kind = store.KindOf(key);
    // A missing key and ordinary text both leave here, before anything is written or reported.
    if (!kind || *kind == Engine::PreferenceKind::String) return false;
    const auto backupKey = FreeBackupKey(key, StoredValueKind::Plain);
    std::string stored;
    // The copy goes through the getter and setter of its own kind, so a number stays a number in
    // the backup and is not turned into text.
    if (*kind == Engine::PreferenceKind::Int) {
        store.SetInt(backupKey, store.GetInt(key));
        stored = "an integer";
    } else {
        store.SetFloat(backupKey, store.GetFloat(key));
        stored = "a float";
    }
    ReportHandledPlayerDataError(owner, "the stored \"" + key + "\" could not be read (it is " + stored +
                                            ", not text); kept it under \"" + backupKey +
                                            "\" and started that record from its default");
    return true;
}

void ReportHandledPlayerDataError(const std::string& owner, const std::string& message) {
    Engine::Log::Error("[" + owner + "]: " + message);
    // The crash report carries the recent log lines, this error line among them.
    Diagnostics::Exceptions::Report(std::make_exception_ptr(Engine::FormatException(message)),
                                    Engine::EventProperties{{"source", owner}});
}

} // namespace Hollowpine::Multiplication::Player
