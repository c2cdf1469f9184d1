#pragma once
// The analytics sink of the desktop game: every event becomes a row of the `events`
// table of an SQLite file in the data folder (time, name, properties as JSON).
// Nothing leaves the machine. While collection is disabled events are dropped.
// Main thread only.
#include "Engine/Services/IAnalyticsService.h"

#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class SqliteAnalyticsService final : public IAnalyticsService {
public:
    static constexpr const char* FileName = "analytics.db";
    // The database keeps the newest this many events; older ones are dropped at open and
    // every EventsBetweenTrims events (a few days of play, a few megabytes).
    static constexpr int MaximumEvents = 20000;
    static constexpr int EventsBetweenTrims = 200;

    // Opens or creates the database (and its folder), owner-only. A file that is not a
    // usable analytics database, or something other than a file in its place (a folder,
    // a FIFO, which is never opened), is moved aside (with its -wal and -shm files, as a
    // broken preference file is) and a new one starts in its place, with an error in the
    // log. Throws Engine::Exception when no file can be used.
    [[nodiscard]] static std::unique_ptr<SqliteAnalyticsService> Open(const std::string& path);
    ~SqliteAnalyticsService() override;
    SqliteAnalyticsService(const SqliteAnalyticsService&) = delete;
    SqliteAnalyticsService& operator=(const SqliteAnalyticsService&) = delete;

    void SetCollectionEnabled(bool enabled) override { enabled_ = enabled; }
    void SetUserId(const std::string& userId) override { userId_ = userId; }
    // A write that fails is logged as a warning once; the game goes on.
    void LogEvent(const std::string& name, const EventProperties& parameters) override;
    using IAnalyticsService::LogEvent;

    [[nodiscard]] const std::string& UserId() const { return userId_; }

private:
    explicit SqliteAnalyticsService(sqlite3* db);
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    std::string userId_;
    bool enabled_ = true;
    bool warned_ = false;
    int sinceTrim_ = 0;
};

} // namespace Engine
