#pragma once
// What the player's data does with a stored value it cannot read.
//
// Rule for every stored record of the player ("Statistics", "levels_progress",
// "player_state", "Settings.CustomMode") and every stored enumeration name
// ("GameState.GameMode", "GameState.NumbersFormat"): the broken text is kept under a
// backup key (the key + ".broken", or ".broken-2", ".broken-3", ... when that one is
// taken, so an older backup is never overwritten), encrypted when the value was, that
// record alone starts from its default (a statistics array that is merely short keeps
// the items it has), the recovered value is written back, and a handled error is
// reported. Nothing else is touched.
#include <string>

namespace Hollowpine::Multiplication::Player {

enum class StoredValueKind { Plain, Encrypted };

class StoredRecordRecovery {
public:
    static constexpr const char* BackupSuffix = ".broken";

    // Keeps text under the first free backup key of key and reports the problem as a
    // handled error; returns the backup key used. owner names the reader in the log.
    static std::string KeepBrokenValue(const std::string& owner, const std::string& key, const std::string& text,
                                       StoredValueKind kind, const std::string& reason);

    // A plain record is text. When the value under key is stored as another kind (an
    // integer or a float), keeps it as it is under the first free backup key, reports the
    // problem as a handled error and returns true; the caller then starts the record from
    // its default and writes that back. Returns false for text and for a missing key.
    static bool KeepValueOfAnotherKind(const std::string& owner, const std::string& key);

    // The first of key + ".broken", key + ".broken-2", ... that holds nothing.
    [[nodiscard]] static std::string FreeBackupKey(const std::string& key, StoredValueKind kind);
};

// The single place where the player's data reports a handled error: an error line in
// the log, then Exceptions::Report with the owner as "source".
void ReportHandledPlayerDataError(const std::string& owner, const std::string& message);

} // namespace Hollowpine::Multiplication::Player
