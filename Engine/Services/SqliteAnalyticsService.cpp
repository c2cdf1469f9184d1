#include "Engine/Services/SqliteAnalyticsService.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Log.h"
#include "Engine/Services/UtcClock.h"
#include "Engine/Storage/BrokenFileBackup.h"
#include "Engine/Storage/OwnerOnlyFiles.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <sys/stat.h>

namespace Engine {
namespace {

constexpr const char* Schema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS events ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " time TEXT NOT NULL,"
    " name TEXT NOT NULL,"
    " properties TEXT NOT NULL,"
    " user_id TEXT NOT NULL DEFAULT '');";

std::string Reason(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// Codes that mean the file is not a usable analytics database: it goes aside. A busy or
// full disk is not the file's fault.
bool IsBrokenFile(int code) {
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_ERROR:
    case SQLITE_SCHEMA:
    case SQLITE_MISMATCH:
        return true;
    default:
        return false;
    }
}

struct OpenError {
    std::string message;
    int code = SQLITE_OK;
};

// Opens and prepares the database, or says why not.
sqlite3* TryOpen(const std::string& path, OpenError& failure) {
    OwnerOnlyFiles::PrepareFile(path);
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        failure = {"Cannot open the analytics database '" + path + "': " + Reason(db), rc};
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 1000);
    // Until the file is known to be one, closing must not delete a WAL found beside it:
    // it goes aside with a broken file.
    int persistWal = 1;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);
    char* error = nullptr;
    rc = sqlite3_exec(db, Schema, nullptr, nullptr, &error);
    if (rc == SQLITE_OK) {
        // An events table of another shape fails here rather than on every event.
        sqlite3_stmt* probe = nullptr;
        rc = sqlite3_prepare_v2(db, "SELECT time, name, properties, user_id FROM events LIMIT 0", -1, &probe, nullptr);
        sqlite3_finalize(probe);
    }
    if (rc != SQLITE_OK) {
        const std::string reason = error ? error : Reason(db);
        sqlite3_free(error);
        failure = {"Cannot prepare the analytics database '" + path + "': " + reason, rc};
        sqlite3_close(db);
        return nullptr;
    }
    persistWal = 0;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persistWal);
    return db;
}

// What is in the database's place when it is not a plain file (nothing: it is one, or
// there is nothing).
const char* NotAFile(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return nullptr;
    if (S_ISDIR(info.st_mode)) return "a folder";
    if (S_ISFIFO(info.st_mode)) return "a FIFO";
    if (S_ISLNK(info.st_mode)) return "a symbolic link";
    if (S_ISSOCK(info.st_mode)) return "a socket";
    return "a device";
}

// Keeps the newest MaximumEvents rows; the ids only grow, so the oldest have the lowest.
void DropOldestEvents(sqlite3* db) {
    const auto sql = "DELETE FROM events WHERE id <= (SELECT max(id) FROM events) - " +
                     std::to_string(SqliteAnalyticsService::MaximumEvents);
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

} // namespace

std::unique_ptr<SqliteAnalyticsService> SqliteAnalyticsService::Open(const std::string& path) {
    const auto folder = std::filesystem::path(path).parent_path();
    if (auto error = OwnerOnlyFiles::CreateFolder(folder); !error.empty())
        throw Exception("Cannot create the folder of the analytics database '" + path + "': " + error);
    // Never opened: SQLite cannot use a folder, and reading a FIFO would wait forever.
    // It goes aside once, so that the next runs find a database again.
    if (const char* what = NotAFile(path)) {
        const auto moved = BrokenFileBackup::MoveAside(path);
        if (!moved.moved || !moved.error.empty())
            throw Exception("The analytics database '" + path + "' is " + what + "; " +
                            (moved.error.empty() ? "it could not be moved aside" : moved.error));
        Log::Error("[Analytics]: the analytics database '" + path + "' was " + what + "; it was moved to '" +
                   moved.backupPath + "' and the events start in a new file");
    }
    OpenError failure;
    sqlite3* db = TryOpen(path, failure);
    if (!db && IsBrokenFile(failure.code)) {
        // Kept for whoever wants to look at it, and analytics go on in a new file.
        const auto moved = BrokenFileBackup::MoveAside(path);
        if (!moved.moved || !moved.error.empty())
            throw Exception(failure.message + "; " +
                            (moved.error.empty() ? "it could not be moved aside" : moved.error));
        Log::Error("[Analytics]: " + failure.message + "; it was moved to '" + moved.backupPath +
                   "' and the events start in a new file");
        db = TryOpen(path, failure);
    }
    if (!db) throw Exception(failure.message);
    DropOldestEvents(db);
    return std::unique_ptr<SqliteAnalyticsService>(new SqliteAnalyticsService(db));
}

SqliteAnalyticsService::SqliteAnalyticsService(sqlite3* db) : db_(db) {
    if (sqlite3_prepare_v2(db_, "INSERT INTO events (time, name, properties, user_id) VALUES (?, ?, ?, ?)", -1,
                           &insert_, nullptr) != SQLITE_OK) {
        const auto reason = Reason(db_);
        sqlite3_close(db_);
        db_ = nullptr;
        throw Exception("Cannot prepare the analytics insert: " + reason);
    }
}

SqliteAnalyticsService::~SqliteAnalyticsService() {
    sqlite3_finalize(insert_);
    sqlite3_close(db_);
}

void SqliteAnalyticsService::LogEvent(const std::string& name, const EventProperties& parameters) {
    if (!enabled_) return;
    const auto time = UtcClock::FormatIso8601(UtcClock::Now());
    const auto properties = parameters.ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    sqlite3_reset(insert_);
    sqlite3_bind_text(insert_, 1, time.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert_, 2, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert_, 3, properties.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert_, 4, userId_.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(insert_) != SQLITE_DONE && !warned_) {
        // A full disk must not stop the game; say it once rather than on every event.
        warned_ = true;
        Log::Warning("[Analytics]: cannot store events: " + Reason(db_));
    }
    sqlite3_reset(insert_);
    // The cap is held every so many events, so a run adds at most that many beyond it.
    if (++sinceTrim_ >= EventsBetweenTrims) {
        sinceTrim_ = 0;
        DropOldestEvents(db_);
    }
}

} // namespace Engine
