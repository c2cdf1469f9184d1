#pragma once
// Whole copies of a preference database, made with SQLite's backup API: the second copy
// of the last good store that a damaged file is restored from, and the staged copy an
// import writes before it takes the store's place.
//
// A copy is written to "<to>.tmp", checked (quick_check), synced and renamed over <to>,
// so <to> holds either the old copy or the whole new one, whenever the process stops.
#include <string>

struct sqlite3;

namespace Engine {

class PreferenceStoreCopy {
public:
    // Where the copy of the last good store is kept, beside the store.
    static constexpr const char* LastGoodSuffix = ".last-good";
    [[nodiscard]] static std::string LastGoodPathFor(const std::string& storePath) {
        return storePath + LastGoodSuffix;
    }

    // Copies the database open in `from` (its "main" schema) to the file `to`; owner-only.
    // Returns why it failed (and `to` is then as it was), or the empty string.
    [[nodiscard]] static std::string Write(sqlite3* from, const std::string& to);

    // Removes a file that is the main file of a database, with its -wal, -shm and
    // -journal companions.
    static void Remove(const std::string& path);
};

} // namespace Engine
