#pragma once
// Export and import of the player's data: every stored preference as one JSON object
// keyed by the preference keys.
//
//   {
//     "#hollowpine-tables-player-data": {"format": "hollowpine-tables-player-data",
//                                         "version": 1, "encrypted": ["levels_progress", ...]},
//     "GameState.GameMode": "x12",          strings as strings
//     "App.NumberOfOpenings": 4,            integers as numbers
//     "Audio.MusicVolume": 0.5,             floats as numbers with a fraction or exponent
//     "Statistics": "{\"answersHistory\":[...]}",  records as their stored JSON text
//     "levels_progress": "{...}"            encrypted entries decrypted, listed under "encrypted"
//   }
//
// The marker key begins with "#", which no preference of the game does; an export
// refuses a store that holds it. The file holds the player's private data in clear,
// so it is written owner-only.
#include <cstddef>
#include <string>
#include <string_view>

namespace Hollowpine::Game {

struct PlayerDataBackupResult {
    bool succeeded = false;
    // What happened, for the person at the command line.
    std::string message;
    // Entries written to the file, or restored from it.
    std::size_t entries = 0;
};

class PlayerDataBackup {
public:
    static constexpr const char* MarkerKey = "#hollowpine-tables-player-data";
    static constexpr const char* FormatName = "hollowpine-tables-player-data";
    static constexpr int FormatVersion = 1;

    // Writes the current store (Engine::Preferences::Current(), decrypting through
    // EncryptedPreferences) to file, replacing it atomically.
    [[nodiscard]] static PlayerDataBackupResult Export(const std::string& file);
    // Checks the whole file first (a JSON object with the marker, values of known
    // types, the game's records readable) and refuses a malformed one with a message,
    // changing nothing. Then writes every entry of play (encrypted ones encrypted
    // again), saves the store, and makes the game state read it afresh. Entries of the
    // store that the file does not hold are left as they are; entries of the file that
    // are no records of play (docs/player-data.md) are left out and named in the message,
    // and so are worn items that the game's wardrobe does not have (with the reason).
    [[nodiscard]] static PlayerDataBackupResult Import(const std::string& file);
    // The import of the command line, as one transaction: the file is checked against
    // the store file at storePath (its key in keyFolder), the store is copied whole to
    // "<storePath>.importing", the import is written and saved into the copy, and the
    // copy is renamed over the store. Stopped at any moment, the store holds the old
    // data or all of the new. Installs and removes Engine::Preferences' current store.
    [[nodiscard]] static PlayerDataBackupResult ImportIntoStore(const std::string& file, const std::string& storePath,
                                                                const std::string& keyFolder);
    static constexpr const char* StagedSuffix = ".importing";

    // The same on text, without files.
    [[nodiscard]] static std::string ExportText(std::size_t* entries = nullptr, std::string* warnings = nullptr);
    [[nodiscard]] static PlayerDataBackupResult ImportText(std::string_view text);
    // Only the check of ImportText: nothing is written.
    [[nodiscard]] static PlayerDataBackupResult Check(std::string_view text);
};

} // namespace Hollowpine::Game
