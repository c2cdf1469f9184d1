#pragma once
// Makes a WAL database's commits survive a power cut away from the frame loop: one
// thread, with a connection of its own, runs a checkpoint after each request (the WAL
// is synced before it is copied and the database file after), so the fsyncs of a save
// never stall a frame. Requests made while a checkpoint runs are served by the next one,
// in order: a checkpoint covers every commit made before it began. A commit is in the
// WAL before the request is made, so a killed process loses nothing of it either way;
// what a power cut can lose is what no finished checkpoint covered yet.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace Engine {

class StoreSyncThread {
public:
    // Opens a connection to the database at path (it must exist, in WAL mode). beforeSync,
    // when given, runs on the thread before each checkpoint (tests hold it there).
    explicit StoreSyncThread(const std::string& path, std::function<void()> beforeSync = {});
    // Serves what was requested, then ends.
    ~StoreSyncThread();
    StoreSyncThread(const StoreSyncThread&) = delete;
    StoreSyncThread& operator=(const StoreSyncThread&) = delete;

    // Whether the connection opened; without one, Request() syncs nothing.
    [[nodiscard]] bool IsOpen() const { return db_ != nullptr; }
    // Asks for a checkpoint of everything committed so far; returns at once.
    void Request();
    // Waits until every request made so far has been served.
    void Flush();
    // Checkpoints finished so far.
    [[nodiscard]] std::uint64_t Completed() const;

private:
    void Run();

    std::string path_;
    std::function<void()> beforeSync_;
    sqlite3* db_ = nullptr;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t requested_ = 0;  // requests so far
    std::uint64_t served_ = 0;     // requests covered by a finished checkpoint
    std::uint64_t completed_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace Engine
