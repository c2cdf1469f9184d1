// Saves whose checkpoint runs on a thread of its own: Save() returns while the checkpoint
// is still to come, and once the thread has served it the database file alone (what a
// power cut leaves when the WAL is lost with the cache) holds every write made before.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "Engine/Storage/SqlitePreferenceStore.h"
#include "Engine/Storage/StoreSyncThread.h"
#include "StorageTestSupport.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Testing::ScratchFolder;

// Holds the sync thread before each checkpoint until released.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    int waiting = 0;
    std::thread::id ranOn;
    void Pass() {
        std::unique_lock lock(mutex);
        ranOn = std::this_thread::get_id();
        ++waiting;
        changed.notify_all();
        changed.wait(lock, [this] { return open; });
    }
    void WaitForArrival() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return waiting > 0; });
    }
    void Open() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
};

class StoreSyncThreadTest : public ::testing::Test {
protected:
    // What a copy of the database file alone holds for the key.
    std::string InFileAlone(const std::string& key) {
        const auto copy = folder.File("copy-" + std::to_string(++copies) + ".db");
        fs::copy_file(path, copy);
        return SqlitePreferenceStore::Open(copy)->GetString(key, "(missing)");
    }
    ScratchFolder folder;
    std::string path = folder.File("data/preferences.db");
    int copies = 0;
};

TEST_F(StoreSyncThreadTest, TheCheckpointRunsOnItsOwnThreadAndCoversEveryWriteBeforeIt) {
    auto store = SqlitePreferenceStore::Open(path);
    Gate gate;
    StoreSyncThread sync(path, [&gate] { gate.Pass(); });
    ASSERT_TRUE(sync.IsOpen());
    store->SetString("answer", "7x8=56");
    sync.Request();
    gate.WaitForArrival();  // the thread holds before its checkpoint; this one goes on
    EXPECT_NE(gate.ranOn, std::this_thread::get_id());
    store->SetString("answer", "6x7=42");  // written while the checkpoint waits
    sync.Request();
    EXPECT_EQ(sync.Completed(), 0u);
    gate.Open();
    sync.Flush();
    EXPECT_GE(sync.Completed(), 1u);
    EXPECT_EQ(InFileAlone("answer"), "6x7=42");
}

TEST_F(StoreSyncThreadTest, AStoreSavingInTheBackgroundReturnsAtOnceAndFlushesOnRequest) {
    auto store = SqlitePreferenceStore::Open(path);
    store->SaveInBackground();
    for (int answer = 1; answer <= 20; ++answer) {
        store->SetString("answer", std::to_string(answer));
        store->Save();
    }
    store->FlushSaves();
    EXPECT_EQ(InFileAlone("answer"), "20");
    // A killed game loses nothing either: the reopened store reads the last write.
    store->SetString("answer", "21");
    store.reset();
    EXPECT_EQ(SqlitePreferenceStore::Open(path)->GetString("answer"), "21");
}

TEST_F(StoreSyncThreadTest, RequestsWaitingAtTheEndAreServedBeforeTheThreadEnds) {
    auto store = SqlitePreferenceStore::Open(path);
    {
        StoreSyncThread sync(path);
        store->SetString("coins", "5");
        sync.Request();
    }
    EXPECT_EQ(InFileAlone("coins"), "5");
}

} // namespace
} // namespace Engine
