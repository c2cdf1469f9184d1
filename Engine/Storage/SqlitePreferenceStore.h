#pragma once
// The preference store of the game: one SQLite file in the data folder.
//
// Every Set/Delete is its own committed transaction in WAL mode with
// synchronous=NORMAL, so a crash of the process loses nothing already written;
// Save() checkpoints the WAL into the database file, which makes it survive a power
// cut as well (on a thread of its own after SaveInBackground()). Reads come from a cache loaded at open and cost no SQL.
//
// Main thread only: the connection and the cache are not guarded.
#include "Engine/Storage/IPreferenceStore.h"
#include "Engine/Storage/MemoryPreferenceStore.h"
#include "Engine/Storage/PreferenceSalvage.h"

#include <ctime>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class SqlitePreferenceStore;
class StoreSyncThread;

struct PreferenceStoreOpenResult {
    // Never empty: the file's store, or one in memory when no file could be used.
    std::shared_ptr<IPreferenceStore> store;
    // A broken file was moved aside and the store started empty.
    bool recovered = false;
    // Whether the store writes to the file (false for the in-memory fallback).
    bool persistent = false;
    // Where the broken file went, when recovered.
    std::string backupPath;
    // What the salvage of a broken file copied into the new one, and what it lost (by
    // the file's own count when lostIsExact, else at least that many).
    std::size_t salvaged = 0;
    std::size_t lost = 0;
    bool lostIsExact = false;
    // What went wrong, for the player's log; empty after a clean open.
    std::string message;
};

class SqlitePreferenceStore final : public IPreferenceStore {
public:
    // The file name the game uses inside its data folder.
    static constexpr const char* FileName = "preferences.db";

    // Opens (creating it and its folder if needed) the database at path.
    // Throws Engine::Exception with SQLite's reason when the file cannot be used.
    [[nodiscard]] static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path);

    // Opens the existing database at path for reading only, creating nothing: on a
    // read-only or full disk a file without a pending WAL is read as immutable. Writes
    // reach the in-memory cache only. Throws Engine::Exception when it cannot be read.
    [[nodiscard]] static std::unique_ptr<SqlitePreferenceStore> OpenReadOnly(const std::string& path);

    // Opens the database at path and never fails: a file that is not a usable
    // database (a zero-length one included) is moved aside (with its -wal and -shm
    // files) under a new "<name>.broken-YYYYmmdd-HHMMSS" name, every row that can still
    // be read from it is copied into a new store in its place (PreferenceSalvage), and
    // the counts of saved and lost records are reported. When no file can be used at
    // all, the store lives in memory for this run. Problems are reported as errors in
    // the log (and so on stderr).
    [[nodiscard]] static PreferenceStoreOpenResult OpenOrRecover(const std::string& path);

    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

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
    void Save() override;
    // From now on Save() hands its checkpoint (and the fsyncs) to a thread of its own and
    // returns at once (StoreSyncThread); FlushSaves() waits for what was handed over.
    void SaveInBackground();
    void FlushSaves();

    [[nodiscard]] const std::string& Path() const { return path_; }

    // The first "<path>.broken-YYYYmmdd-HHMMSS[-n]" (local time) that is taken by no
    // file, nor by its -wal, -shm or -journal companion.
    [[nodiscard]] static std::string ChooseBackupPath(const std::string& path, std::time_t now);

private:
    explicit SqlitePreferenceStore(std::string path);
    void Prepare();
    void Load();
    void KeepCount();
    void SetCount(std::size_t rows);
    void Restore(const std::vector<PreferenceSalvage::Row>& rows);
    void Write(const std::string& key, const MemoryPreferenceStore::Value& value);
    // Runs a write; rowChange is how it changes the number of rows (0: it does not).
    void Execute(sqlite3_stmt* statement, const std::string& what, long long rowChange);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    MemoryPreferenceStore cache_;
    // Rows of the table, those of kinds this version skips included.
    std::size_t rows_ = 0;
    bool readOnly_ = false;
    std::unique_ptr<StoreSyncThread> syncThread_;  // declared last: it goes first
};

} // namespace Engine
