#include "Engine/Storage/SqlitePreferenceStore.h"
#include "Engine/Storage/StoreSyncThread.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/BrokenFileBackup.h"
#include "Engine/Storage/OwnerOnlyFiles.h"
#include "Engine/Storage/PreferenceSalvage.h"
#include "Engine/Storage/SqliteUri.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <sqlite3.h>
#include <sys/stat.h>
#include <system_error>
#include <utility>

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

bool Exists(const std::string& path) { return BrokenFileBackup::Exists(path); }

// A zero-length file is an empty database to SQLite, but the game never leaves one: its
// first open writes the header. So it is what is left of a file that was lost (a full
// disk, a copy cut short) and is treated as broken, unless a WAL beside it may hold the
// data (one big enough for a frame).
bool IsEmptyRemnant(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != 0) return false;
    struct stat wal {};
    constexpr off_t SmallestWalWithAFrame = 32 + 24 + 512;
    return ::lstat((path + "-wal").c_str(), &wal) != 0 || wal.st_size < SmallestWalWithAFrame;
}

PreferenceStoreOpenResult InMemory(PreferenceStoreOpenResult result) {
    result.store = std::make_shared<MemoryPreferenceStore>();
    result.persistent = false;
    result.message += "; the preferences are kept in memory for this run only";
    return result;
}

} // namespace

std::string SqlitePreferenceStore::ChooseBackupPath(const std::string& path, std::time_t now) {
    return BrokenFileBackup::ChooseBackupPath(path, now);
}

SqlitePreferenceStore::SqlitePreferenceStore(std::string path) : path_(std::move(path)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    // Its last checkpoint first; then this connection is the last one, and its close
    // checkpoints what came after.
    syncThread_.reset();
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_finalize(deleteAll_);
    // Closing the last connection checkpoints the WAL into the database file.
    sqlite3_close(db_);
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path) {
    const auto folder = fs::path(path).parent_path();
    if (auto error = OwnerOnlyFiles::CreateFolder(folder); !error.empty())
        throw StoreOpenError("the folder could not be created: " + error, SQLITE_CANTOPEN);
    if (IsEmptyRemnant(path)) throw StoreOpenError("the file is empty (0 bytes)", SQLITE_NOTADB);
    // Owner-only from the start; SQLite gives its -wal and -shm files the same mode.
    OwnerOnlyFiles::PrepareFile(path);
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
    store->KeepCount();
    persistWal = 0;
    sqlite3_file_control(store->db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);
    return store;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::OpenReadOnly(const std::string& path) {
    if (!Exists(path)) throw StoreOpenError("there is no preference file", SQLITE_CANTOPEN);
    if (IsEmptyRemnant(path)) throw StoreOpenError("the file is empty (0 bytes)", SQLITE_NOTADB);
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(path));
    store->readOnly_ = true;
    // The last connection to close deletes the WAL, so without one nobody has the file
    // open and the file alone is the whole store: read it as immutable, which needs no
    // -shm index and creates nothing (a read-only or full disk could not take one).
    struct stat wal {};
    const bool hasWal = ::lstat((path + "-wal").c_str(), &wal) == 0;
    const auto openImmutable = [&store, &path] {
        sqlite3_close(store->db_);
        store->db_ = nullptr;
        store->cache_.DeleteAll();
        const int rc = sqlite3_open_v2((SqliteFileUri(path) + "?immutable=1").c_str(), &store->db_,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc != SQLITE_OK) ThrowSqlite(store->db_, rc, "open");
        sqlite3_extended_result_codes(store->db_, 1);
        store->Load();
    };
    if (!hasWal) {
        openImmutable();
        return store;
    }
    int rc = sqlite3_open_v2(path.c_str(), &store->db_, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(store->db_, 1);
        sqlite3_busy_timeout(store->db_, 2000);
        try {
            store->Load();
            return store;
        } catch (const StoreOpenError& error) {
            rc = error.Code();
        }
    }
    // An empty WAL holds nothing the file lacks; one with data is needed, and must be read
    // through its index.
    if (wal.st_size > 0) ThrowSqlite(store->db_, rc, "open");
    openImmutable();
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
    rows_ = 0;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        ++rows_;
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

// The header's user_version holds the number of rows + 1 (0: never counted), so that a
// salvage of a damaged file knows how many rows it lost. Written in the same
// transaction as every insert and delete.
void SqlitePreferenceStore::KeepCount() {
    if (QueryText(db_, "PRAGMA user_version") != std::to_string(rows_ + 1)) SetCount(rows_);
}

void SqlitePreferenceStore::SetCount(std::size_t rows) {
    const auto sql = "PRAGMA user_version = " + std::to_string(rows + 1);
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        Log::Error(std::string(LogPrefix) + "could not count the entries of '" + path_ + "': " + sqlite3_errmsg(db_));
}

void SqlitePreferenceStore::Restore(const std::vector<PreferenceSalvage::Row>& rows) {
    Exec(db_, "BEGIN IMMEDIATE");
    try {
        const auto bind = [this](int index, const PreferenceSalvage::Cell& cell) {
            using Type = PreferenceSalvage::Cell::Type;
            switch (cell.type) {
            case Type::Integer:
                sqlite3_bind_int64(upsert_, index, cell.integer);
                break;
            case Type::Real:
                sqlite3_bind_double(upsert_, index, cell.real);
                break;
            case Type::Text:
                sqlite3_bind_text(upsert_, index, cell.bytes.data(), static_cast<int>(cell.bytes.size()),
                                  SQLITE_STATIC);
                break;
            case Type::Blob:
                sqlite3_bind_blob(upsert_, index, cell.bytes.data(), static_cast<int>(cell.bytes.size()),
                                  SQLITE_STATIC);
                break;
            case Type::Null:
                sqlite3_bind_null(upsert_, index);
                break;
            }
        };
        for (const auto& row : rows) {
            sqlite3_bind_text(upsert_, 1, row.key.data(), static_cast<int>(row.key.size()), SQLITE_STATIC);
            bind(2, row.kind);
            bind(3, row.intValue);
            bind(4, row.floatValue);
            bind(5, row.textValue);
            const int rc = sqlite3_step(upsert_);
            sqlite3_reset(upsert_);
            sqlite3_clear_bindings(upsert_);
            if (rc != SQLITE_DONE) ThrowSqlite(db_, rc, "restoring '" + row.key + "'");
        }
        Exec(db_, "COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    cache_.DeleteAll();
    Load();
    KeepCount();
}

namespace {

std::string Records(std::size_t count) { return std::to_string(count) + (count == 1 ? " record" : " records"); }

// What the salvage of a broken file saved and lost, for the player's log.
std::string DescribeSalvage(const PreferenceSalvage::Result& salvage) {
    const auto lost = salvage.Lost();
    if (salvage.rows.empty()) {
        if (salvage.LostIsExact()) return "none of its " + Records(lost) + " could be saved";
        return "nothing could be saved from it";
    }
    std::string text = Records(salvage.rows.size()) + " of it were saved into a new file and ";
    if (salvage.LostIsExact() || lost > 0)
        text += (salvage.LostIsExact() ? "" : "at least ") + std::to_string(lost) + " lost";
    else
        text += "an unknown number lost";
    return text;
}

} // namespace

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

    const auto moved = BrokenFileBackup::MoveAside(path);
    result.recovered = moved.moved;
    result.backupPath = moved.backupPath;
    if (moved.moved) result.message += "; it was moved to '" + moved.backupPath + "'";
    if (!moved.error.empty()) {
        result.message += "; " + moved.error;
        result = InMemory(std::move(result));
        Log::Error(result.message);
        return result;
    }
    // Read from the backup, which keeps its bytes: only a read-only connection touches it.
    const auto salvage = PreferenceSalvage::Read(moved.backupPath);
    try {
        auto store = Open(path);
        if (!salvage.rows.empty()) store->Restore(salvage.rows);
        result.salvaged = salvage.rows.size();
        result.lost = salvage.Lost();
        result.lostIsExact = salvage.LostIsExact();
        result.store = std::move(store);
        result.persistent = true;
        result.message += "; " + DescribeSalvage(salvage);
        if (salvage.rows.empty()) result.message += " and the preferences start empty";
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
    // consistently; the failure is logged. A read-only store keeps it in the cache only.
    const bool added = !cache_.HasKey(key);
    cache_.Set(key, value);
    if (readOnly_) return;
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()));
    if (const auto* number = std::get_if<int>(&value)) sqlite3_bind_int(upsert_, 3, *number);
    if (const auto* number = std::get_if<float>(&value)) sqlite3_bind_double(upsert_, 4, *number);
    if (const auto* text = std::get_if<std::string>(&value))
        sqlite3_bind_text(upsert_, 5, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    Execute(upsert_, "write '" + key + "'", added ? 1 : 0);
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
    const bool removed = cache_.HasKey(key);
    cache_.DeleteKey(key);
    if (readOnly_ || !removed) return;
    sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    Execute(delete_, "delete '" + key + "'", -1);
}

void SqlitePreferenceStore::DeleteAll() {
    cache_.DeleteAll();
    if (readOnly_) return;
    Execute(deleteAll_, "delete every preference", -static_cast<long long>(rows_));
}

void SqlitePreferenceStore::Execute(sqlite3_stmt* statement, const std::string& what, long long rowChange) {
    // A change of the row count goes into the same transaction as the row itself.
    const bool counted = rowChange != 0;
    if (counted && sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::Error(std::string(LogPrefix) + "could not " + what + " in '" + path_ + "': " + sqlite3_errmsg(db_));
        sqlite3_clear_bindings(statement);
        return;
    }
    const int rc = sqlite3_step(statement);
    bool done = rc == SQLITE_DONE;
    if (!done) Log::Error(std::string(LogPrefix) + "could not " + what + " in '" + path_ + "': " + sqlite3_errmsg(db_));
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (!counted) return;
    if (done) {
        const auto rows = static_cast<long long>(rows_) + rowChange;
        SetCount(static_cast<std::size_t>(std::max(0LL, rows)));
        done = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (done)
            rows_ = static_cast<std::size_t>(std::max(0LL, rows));
        else
            Log::Error(std::string(LogPrefix) + "could not " + what + " in '" + path_ + "': " + sqlite3_errmsg(db_));
    }
    if (!done) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqlitePreferenceStore::SaveInBackground() {
    if (readOnly_ || syncThread_) return;
    auto thread = std::make_unique<StoreSyncThread>(path_);
    if (thread->IsOpen()) syncThread_ = std::move(thread);
}

void SqlitePreferenceStore::FlushSaves() {
    if (syncThread_) syncThread_->Flush();
}

void SqlitePreferenceStore::Save() {
    if (readOnly_) return;
    if (syncThread_) {
        syncThread_->Request();
        return;
    }
    // With synchronous=NORMAL the checkpoint syncs the WAL before copying it and the
    // database file after, so everything committed so far survives a power cut.
    int logFrames = 0;
    int checkpointed = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &checkpointed);
    if (rc != SQLITE_OK)
        Log::Error(std::string(LogPrefix) + "could not save '" + path_ + "': " + sqlite3_errmsg(db_));
}

} // namespace Engine
