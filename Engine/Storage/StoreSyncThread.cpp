#include "Engine/Storage/StoreSyncThread.h"

#include "Engine/Core/Log.h"

#include <sqlite3.h>

namespace Engine {

StoreSyncThread::StoreSyncThread(const std::string& path, std::function<void()> beforeSync)
    : path_(path), beforeSync_(std::move(beforeSync)) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        Log::Error("[StoreSyncThread]: cannot open '" + path + "': " + (db_ ? sqlite3_errmsg(db_) : "out of memory") +
                   "; saves are made on the main thread");
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    // The checkpoint syncs the WAL before copying it and the database file after it.
    sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    // A writer on the main thread holds its lock only for a moment.
    sqlite3_busy_timeout(db_, 2000);
    thread_ = std::thread([this] { Run(); });
}

StoreSyncThread::~StoreSyncThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
    if (db_) sqlite3_close(db_);
}

void StoreSyncThread::Request() {
    {
        std::lock_guard lock(mutex_);
        ++requested_;
    }
    changed_.notify_all();
}

void StoreSyncThread::Flush() {
    std::unique_lock lock(mutex_);
    if (!thread_.joinable()) return;
    const std::uint64_t target = requested_;
    changed_.wait(lock, [&] { return served_ >= target; });
}

std::uint64_t StoreSyncThread::Completed() const {
    std::lock_guard lock(mutex_);
    return completed_;
}

void StoreSyncThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || requested_ > served_; });
        if (requested_ == served_) return;  // stopping, and nothing left to serve
        const std::uint64_t covering = requested_;
        lock.unlock();
        if (beforeSync_) beforeSync_();
        int logFrames = 0, checkpointed = 0;
        // Passive: it never waits for the main thread's writes, and a WAL that it synced
        // keeps what it could not copy yet safe all the same.
        const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &checkpointed);
        if (rc != SQLITE_OK) Log::Error("[StoreSyncThread]: could not save '" + path_ + "': " + sqlite3_errmsg(db_));
        lock.lock();
        served_ = covering;
        ++completed_;
        changed_.notify_all();
    }
}

} // namespace Engine
