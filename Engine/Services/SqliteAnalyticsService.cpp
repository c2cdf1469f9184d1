#include "Engine/Services/SqliteAnalyticsService.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Log.h"
#include "Engine/Services/UtcClock.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <filesystem>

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

} // namespace

std::unique_ptr<SqliteAnalyticsService> SqliteAnalyticsService::Open(const std::string& path) {
    std::error_code ignored;
    const auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        const auto reason = Reason(db);
        sqlite3_close(db);
        throw Exception("Cannot open the analytics database '" + path + "': " + reason);
    }
    sqlite3_busy_timeout(db, 1000);
    char* error = nullptr;
    if (sqlite3_exec(db, Schema, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string reason = error ? error : Reason(db);
        sqlite3_free(error);
        sqlite3_close(db);
        throw Exception("Cannot prepare the analytics database '" + path + "': " + reason);
    }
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
}

} // namespace Engine
