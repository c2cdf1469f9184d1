#include "Engine/Storage/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Log.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* LogPrefix = "[SqlitePreferenceStore]: ";
constexpr const char* SelectAll = "SELECT key, kind, int_value, float_value, text_value FROM preferences";

// A failure to open, with SQLite's result code so that recovery can tell a broken file
// from a busy or full disk.
class StoreOpenError : public Exception {
public:
    StoreOpenError(const std::string& message, int code) : Exception(message), code_(code) {}
    [[nodiscard]] int Code() const { return code_; }

private:
    int code_;
};

[[noreturn]] void ThrowSqlite(sqlite3* db, int rc, const std::string& what) {
    std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    throw StoreOpenError(what + ": " + reason, rc);
}

// Runs a statement that yields at most one text row and returns that text.
std::string QueryText(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) ThrowSqlite(db, rc, sql);
    rc = sqlite3_step(statement);
    std::string result;
    if (rc == SQLITE_ROW) {
        if (const auto* text = sqlite3_column_text(statement, 0))
            result.assign(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        rc = SQLITE_DONE;
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) ThrowSqlite(db, rc, sql);
    return result;
}

void Exec(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) ThrowSqlite(db, rc, sql);
}

// Codes that mean the file itself is unusable; busy, full or failing disks are not the
// file's fault and moving it aside would only hide the player's data.
bool IsBrokenFile(int code) {
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_ERROR:
    case SQLITE_SCHEMA:
    case SQLITE_MISMATCH:
        return true;
    default:
        return false;
    }
}

bool Exists(const std::string& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

// Renames without ever replacing an existing file; returns 0 or the errno.
int RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // File systems without the flag: check, then rename.
    if (Exists(to)) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

constexpr const char* Companions[] = {"-wal", "-shm", "-journal"};

std::string Timestamp(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

struct MoveResult {
    bool moved = false;
    std::string backupPath;
    std::string error;
};

// Moves the database and its companion files aside under one free backup name. The
// companions must go too: a WAL left behind would be replayed into the new database.
MoveResult MoveAside(const std::string& path) {
    MoveResult result;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto backup = SqlitePreferenceStore::ChooseBackupPath(path, std::time(nullptr));
        if (const int error = RenameNoReplace(path, backup)) {
            if (error == EEXIST) continue; // taken meanwhile; choose again
            result.error = "it could not be moved aside (" + std::string(std::strerror(error)) + ")";
            return result;
        }
        result.moved = true;
        result.backupPath = backup;
        for (const char* suffix : Companions) {
            const auto companion = path + suffix;
            if (!Exists(companion)) continue;
            if (const int error = RenameNoReplace(companion, backup + suffix)) {
                result.error = "'" + companion + "' could not be moved aside (" + std::string(std::strerror(error)) + ")";
                return result;
            }
        }
        return result;
    }
    result.error = "no free backup name was found";
    return result;
}

PreferenceStoreOpenResult InMemory(PreferenceStoreOpenResult result) {
    result.store = std::make_shared<MemoryPreferenceStore>();
    result.persistent = false;
    result.message += "; the preferences are kept in memory for this run only";
    return result;
}

} // namespace

std::string SqlitePreferenceStore::ChooseBackupPath(const std::string& path, std::time_t now) {
    const auto stem = path + ".broken-" + Timestamp(now);
    for (int index = 0;; ++index) {
        const auto candidate = index == 0 ? stem : stem + "-" + std::to_string(index);
        bool taken = Exists(candidate);
        for (const char* suffix : Companions) taken = taken || Exists(candidate + suffix);
        if (!taken) return candidate;
    }
}

SqlitePreferenceStore::SqlitePreferenceStore(std::string path) : path_(std::move(path)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_finalize(deleteAll_);
    // Closing the last connection checkpoints the WAL into the database file.
    sqlite3_close(db_);
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path) {
    const auto folder = fs::path(path).parent_path();
    if (!folder.empty()) {
        std::error_code error;
        fs::create_directories(folder, error);
        if (error) throw StoreOpenError("the folder could not be created: " + error.message(), SQLITE_CANTOPEN);
    }
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(path));
    const int rc = sqlite3_open_v2(path.c_str(), &store->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) ThrowSqlite(store->db_, rc, "open");
    sqlite3_extended_result_codes(store->db_, 1);
    // Another instance of the game may hold the file for a moment.
    sqlite3_busy_timeout(store->db_, 2000);
    // Until the file is known to be ours, closing must not delete a WAL found beside it:
    // it goes aside with a broken file.
    int persistWal = 1;
    sqlite3_file_control(store->db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);
    store->Prepare();
    store->Load();
    persistWal = 0;
    sqlite3_file_control(store->db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);
    return store;
}

void SqlitePreferenceStore::Prepare() {
    // Only reads until the file is known to be ours, so that a broken or foreign file is
    // moved aside exactly as it was found. Random bytes fail at this first read.
    const auto check = QueryText(db_, "PRAGMA quick_check(1)");
    if (check != "ok") throw StoreOpenError("the database is damaged: " + check, SQLITE_CORRUPT);
    if (QueryText(db_, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'preferences'") != "0") {
        sqlite3_stmt* probe = nullptr;
        const int rc = sqlite3_prepare_v2(db_, SelectAll, -1, &probe, nullptr);
        sqlite3_finalize(probe);
        if (rc != SQLITE_OK) ThrowSqlite(db_, rc, "the preferences table has another shape");
    }

    const auto mode = QueryText(db_, "PRAGMA journal_mode=WAL");
    if (mode != "wal")
        Log::Warning(std::string(LogPrefix) + "'" + path_ + "' runs in journal mode '" + mode + "' instead of WAL");
    Exec(db_, "PRAGMA synchronous=NORMAL");
    Exec(db_,
         "CREATE TABLE IF NOT EXISTS preferences ("
         "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
         "int_value INTEGER, float_value REAL, text_value TEXT) WITHOUT ROWID");
    const auto prepare = [this](const char* sql, sqlite3_stmt** statement) {
        const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (rc != SQLITE_OK) ThrowSqlite(db_, rc, sql);
    };
    prepare("INSERT OR REPLACE INTO preferences (key, kind, int_value, float_value, text_value) "
            "VALUES (?1, ?2, ?3, ?4, ?5)",
            &upsert_);
    prepare("DELETE FROM preferences WHERE key = ?1", &delete_);
    prepare("DELETE FROM preferences", &deleteAll_);
}

void SqlitePreferenceStore::Load() {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db_, SelectAll, -1, &select, nullptr);
    if (rc != SQLITE_OK) ThrowSqlite(db_, rc, SelectAll);
    const auto text = [select](int column) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(select, column));
        return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(select, column))) : std::string();
    };
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        auto key = text(0);
        switch (sqlite3_column_int(select, 1)) {
        case static_cast<int>(PreferenceKind::Int): {
            const auto value = sqlite3_column_int64(select, 2);
            if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
                cache_.Set(key, static_cast<int>(value));
                continue;
            }
            break;
        }
        case static_cast<int>(PreferenceKind::Float):
            // SQLite keeps NaN as NULL.
            cache_.Set(key, sqlite3_column_type(select, 3) == SQLITE_NULL
                                ? std::numeric_limits<float>::quiet_NaN()
                                : static_cast<float>(sqlite3_column_double(select, 3)));
            continue;
        case static_cast<int>(PreferenceKind::String):
            cache_.Set(key, text(4));
            continue;
        default:
            break;
        }
        // Left in the file untouched: a later version of the game may understand it.
        Log::Warning(std::string(LogPrefix) + "skipped the unreadable entry '" + key + "' of '" + path_ + "'");
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) ThrowSqlite(db_, rc, "reading the preferences");
}

PreferenceStoreOpenResult SqlitePreferenceStore::OpenOrRecover(const std::string& path) {
    PreferenceStoreOpenResult result;
    try {
        result.store = Open(path);
        result.persistent = true;
        return result;
    } catch (const StoreOpenError& error) {
        result.message = std::string(LogPrefix) + "the preference file '" + path + "' could not be opened (" + error.what() + ")";
        if (!IsBrokenFile(error.Code()) || !Exists(path)) {
            result = InMemory(std::move(result));
            Log::Error(result.message);
            return result;
        }
    }

    const auto moved = MoveAside(path);
    result.recovered = moved.moved;
    result.backupPath = moved.backupPath;
    if (moved.moved) result.message += "; it was moved to '" + moved.backupPath + "'";
    if (!moved.error.empty()) {
        result.message += "; " + moved.error;
        result = InMemory(std::move(result));
        Log::Error(result.message);
        return result;
    }
    try {
        result.store = Open(path);
        result.persistent = true;
        result.message += " and the preferences start empty";
    } catch (const StoreOpenError& error) {
        result.message += "; a new file could not be created either (" + std::string(error.what()) + ")";
        result = InMemory(std::move(result));
    }
    Log::Error(result.message);
    return result;
}

int SqlitePreferenceStore::GetInt(const std::string& key, int defaultValue) const { return cache_.GetInt(key, defaultValue); }
float SqlitePreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    return cache_.GetFloat(key, defaultValue);
}
std::string SqlitePreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return cache_.GetString(key, defaultValue);
}
bool SqlitePreferenceStore::HasKey(const std::string& key) const { return cache_.HasKey(key); }
std::optional<PreferenceKind> SqlitePreferenceStore::KindOf(const std::string& key) const { return cache_.KindOf(key); }
std::vector<std::string> SqlitePreferenceStore::Keys() const { return cache_.Keys(); }

void SqlitePreferenceStore::SetInt(const std::string& key, int value) { Write(key, value); }
void SqlitePreferenceStore::SetFloat(const std::string& key, float value) { Write(key, value); }
void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) { Write(key, value); }

void SqlitePreferenceStore::Write(const std::string& key, const MemoryPreferenceStore::Value& value) {
    // The cache takes the value even when the disk refuses it, so that the run goes on
    // consistently; the failure is logged.
    cache_.Set(key, value);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()));
    if (const auto* number = std::get_if<int>(&value)) sqlite3_bind_int(upsert_, 3, *number);
    if (const auto* number = std::get_if<float>(&value)) sqlite3_bind_double(upsert_, 4, *number);
    if (const auto* text = std::get_if<std::string>(&value))
        sqlite3_bind_text(upsert_, 5, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    Execute(upsert_, "write '" + key + "'");
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
    cache_.DeleteKey(key);
    sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    Execute(delete_, "delete '" + key + "'");
}

void SqlitePreferenceStore::DeleteAll() {
    cache_.DeleteAll();
    Execute(deleteAll_, "delete every preference");
}

void SqlitePreferenceStore::Execute(sqlite3_stmt* statement, const std::string& what) {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE)
        Log::Error(std::string(LogPrefix) + "could not " + what + " in '" + path_ + "': " + sqlite3_errmsg(db_));
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

void SqlitePreferenceStore::Save() {
    // With synchronous=NORMAL the checkpoint syncs the WAL before copying it and the
    // database file after, so everything committed so far survives a power cut.
    int logFrames = 0;
    int checkpointed = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &checkpointed);
    if (rc != SQLITE_OK)
        Log::Error(std::string(LogPrefix) + "could not save '" + path_ + "': " + sqlite3_errmsg(db_));
}

} // namespace Engine
