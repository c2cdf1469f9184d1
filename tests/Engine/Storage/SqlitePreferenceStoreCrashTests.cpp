// A process killed in the middle of writing loses none of the writes that returned.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <csignal>
#include <cstdint>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

#include "Engine/Storage/SqlitePreferenceStore.h"
#include "StorageTestSupport.h"

namespace Engine {
namespace {

constexpr int WriteCount = 1000;
constexpr int LockStepWrites = 480;
constexpr int KillAfter = 500;

std::string KeyOf(int index) { return "crash." + std::to_string(index); }
int IntValueOf(int index) { return index * 7 + 3; }
std::string TextValueOf(int index) { return "value " + std::to_string(index) + std::string(static_cast<std::size_t>(index % 50), '#'); }

bool WriteAll(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const auto written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Reads exactly size bytes; false on end of file.
bool ReadAll(int fd, void* data, std::size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const auto got = ::read(fd, bytes, size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// The child: writes one value after the other and reports each returned write. For the
// first writes it waits for the parent's nod after each report, so that the parent knows
// exactly where it is; then it runs freely until it is killed.
[[noreturn]] void RunWriter(const std::string& path, int reportFd, int nodFd) {
    try {
        auto store = SqlitePreferenceStore::Open(path);
        for (std::int32_t index = 0; index < WriteCount; ++index) {
            if (index % 2 == 0)
                store->SetInt(KeyOf(index), IntValueOf(index));
            else
                store->SetString(KeyOf(index), TextValueOf(index));
            store->SetInt("crash.last", index);
            if (!WriteAll(reportFd, &index, sizeof index)) ::_exit(3);
            char nod = 0;
            if (index < LockStepWrites && !ReadAll(nodFd, &nod, 1)) ::_exit(4);
        }
        // Never leave by itself: the parent decides when this process ends.
        char never = 0;
        while (ReadAll(nodFd, &never, 1)) {
        }
        ::_exit(5);
    } catch (...) {
        ::_exit(2);
    }
}

TEST(SqlitePreferenceStoreCrash, KilledWriterLosesNoConfirmedWrite) {
    Testing::ScratchFolder folder;
    const auto path = folder.File("preferences.db");

    int reports[2];
    int nods[2];
    ASSERT_EQ(::pipe(reports), 0);
    ASSERT_EQ(::pipe(nods), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(reports[0]);
        ::close(nods[1]);
        RunWriter(path, reports[1], nods[0]);
    }
    ::close(reports[1]);
    ::close(nods[0]);

    std::set<int> confirmed;
    std::int32_t index = 0;
    while (static_cast<int>(confirmed.size()) < LockStepWrites && ReadAll(reports[0], &index, sizeof index)) {
        confirmed.insert(index);
        const char nod = 1;
        ASSERT_TRUE(WriteAll(nods[1], &nod, 1));
    }
    ASSERT_EQ(static_cast<int>(confirmed.size()), LockStepWrites) << "the writer stopped early";
    // Released from lock step by the last nod, the writer runs freely; kill it in full flight.
    while (static_cast<int>(confirmed.size()) < KillAfter && ReadAll(reports[0], &index, sizeof index))
        confirmed.insert(index);
    ASSERT_EQ(static_cast<int>(confirmed.size()), KillAfter) << "the writer stopped early";
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    // Reports already in the pipe were confirmed before the kill.
    while (ReadAll(reports[0], &index, sizeof index)) confirmed.insert(index);
    ::close(reports[0]);
    ::close(nods[1]);
    RecordProperty("confirmedWrites", static_cast<int>(confirmed.size()));

    const auto result = SqlitePreferenceStore::OpenOrRecover(path);
    ASSERT_TRUE(result.persistent);
    EXPECT_FALSE(result.recovered) << result.message;
    const auto& store = *result.store;
    for (const int written : confirmed) {
        SCOPED_TRACE(written);
        if (written % 2 == 0)
            ASSERT_EQ(store.GetInt(KeyOf(written), -1), IntValueOf(written));
        else
            ASSERT_EQ(store.GetString(KeyOf(written)), TextValueOf(written));
    }
    EXPECT_GE(store.GetInt("crash.last", -1), *confirmed.rbegin());

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close(db);
}

} // namespace
} // namespace Engine
