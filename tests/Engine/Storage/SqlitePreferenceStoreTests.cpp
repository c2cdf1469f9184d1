/*
 * Checks what the SQLite store adds to the shared contract: values that outlive the object, the
 * write-ahead log, the in-memory cache and the recovery from unusable files. Persistence tests
 * write through one store and read through another, a raw connection or a copied file, because the
 * writing store would answer from its cache. Recovery tests plant a broken file, call
 * OpenOrRecover and then compare the result fields, the backup's bytes and the recorded log lines.
 * The files live in a scratch folder per test, and a store has to be closed before its file is
 * altered by hand.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <random>

#include "Engine/Core/Exceptions.h"
#include "Engine/Storage/SqlitePreferenceStore.h"
#include "StorageTestSupport.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Testing::LogRecorder;
using Testing::ReadBytes;
using Testing::ScratchFolder;
using Testing::WriteBytes;

// A plain connection to the file, to see what is really on disk.
class RawDatabase {
public:
    // EXPECT rather than ASSERT, since ASSERT returns from the function and cannot be used in a
    // constructor.
    explicit RawDatabase(const std::string& path) { EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK); }
    ~RawDatabase() { sqlite3_close(db_); }
    // Gives the first column of the first row, or an empty string when there is no row or the
    // value is NULL. A single step also runs an UPDATE to its end, which the cache test relies on.
    // Only the first statement in sql is compiled.
    std::string Text(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        std::string result;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
        if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // Has to come before the connection closes: sqlite3_close refuses with SQLITE_BUSY while a
        // statement is still open.
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3* db_ = nullptr;
};

class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    ScratchFolder folder;
    // The "data" subfolder does not exist yet, as ScratchFolder creates just its own root, so
    // these tests also need Open to create missing parent folders. The initializer uses folder,
    // which must stay declared above.
    std::string path = folder.File("data/preferences.db");
};

TEST_F(SqlitePreferenceStoreTest, ValuesSurviveReopening) {
    {
        auto store = SqlitePreferenceStore::Open(path);
        store->SetInt("App.NumberOfOpenings", 12);
        store->SetFloat("volume", 0.75f);
        store->SetString("App.SelectedLocaleCode", "ar");
        store->SetString("overwritten", "old");
        store->SetString("overwritten", "new");
        store->SetInt("deleted", 1);
        store->DeleteKey("deleted");
        // No Save(): every write is committed by itself.
    }
    auto store = SqlitePreferenceStore::Open(path);
    EXPECT_EQ(store->GetInt("App.NumberOfOpenings"), 12);
    EXPECT_EQ(store->GetFloat("volume"), 0.75f);
    EXPECT_EQ(store->GetString("App.SelectedLocaleCode"), "ar");
    EXPECT_EQ(store->GetString("overwritten"), "new");
    EXPECT_FALSE(store->HasKey("deleted"));
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into several macro arguments.
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"App.NumberOfOpenings", "App.SelectedLocaleCode", "overwritten", "volume"}));
}

TEST_F(SqlitePreferenceStoreTest, DeleteAllIsPersisted) {
    {
        auto store = SqlitePreferenceStore::Open(path);
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        store->DeleteAll();
        store->SetInt("c", 3);
    }
    EXPECT_EQ(SqlitePreferenceStore::Open(path)->Keys(), std::vector<std::string>{"c"});
}

TEST_F(SqlitePreferenceStoreTest, FileUsesTheWriteAheadLog) {
    auto store = SqlitePreferenceStore::Open(path);
    store->SetInt("a", 1);
    // The store is still open on purpose: SQLite normally deletes the "-wal" file when the last
    // connection closes, and the existence check below would then fail.
    RawDatabase raw(path);
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
    EXPECT_TRUE(fs::exists(path + "-wal"));
}

TEST_F(SqlitePreferenceStoreTest, SaveMovesEverythingIntoTheDatabaseFile) {
    auto store = SqlitePreferenceStore::Open(path);
    store->SetString("player_state", "{\"coins\":5}");
    store->SetInt("levels_progress", 7);
    store->Save();
    // Zero length, not absence, is the sign of a checkpoint that truncated the log while the store
    // stays open; a checkpoint without truncation would leave the file at its old size.
    EXPECT_EQ(fs::file_size(path + "-wal"), 0u);

    // The main file alone, without its WAL, holds the values.
    const auto copy = folder.File("copy.db");
    fs::copy_file(path, copy);
    auto reopened = SqlitePreferenceStore::Open(copy);
    EXPECT_EQ(reopened->GetString("player_state"), "{\"coins\":5}");
    EXPECT_EQ(reopened->GetInt("levels_progress"), 7);
}

TEST_F(SqlitePreferenceStoreTest, ReadsComeFromTheCacheNotTheFile) {
    auto store = SqlitePreferenceStore::Open(path);
    store->SetInt("coins", 5);
    {
        RawDatabase raw(path);
        // Changes the row behind the store's back. The open store keeps answering 5, while a newly
        // opened one loads 99, which proves that the update did reach the file.
        raw.Text("UPDATE preferences SET int_value = 99 WHERE key = 'coins'");
    }
    EXPECT_EQ(store->GetInt("coins"), 5);
    EXPECT_EQ(SqlitePreferenceStore::Open(path)->GetInt("coins"), 99);
}

TEST_F(SqlitePreferenceStoreTest, OpenOrRecoverOpensAHealthyFileUntouched) {
    // The temporary store is gone at the end of this statement, so the file is closed before
    // OpenOrRecover looks at it.
    SqlitePreferenceStore::Open(path)->SetInt("kept", 4);
    LogRecorder log;
    const auto result = SqlitePreferenceStore::OpenOrRecover(path);
    ASSERT_TRUE(result.store);
    EXPECT_TRUE(result.persistent);
    EXPECT_FALSE(result.recovered);
    EXPECT_TRUE(result.message.empty());
    EXPECT_EQ(result.store->GetInt("kept"), 4);
    EXPECT_TRUE(log.At(LogLevel::Error).empty());
}

// The fixed seed makes equal sizes give equal bytes. The last test depends on this: it calls the
// function twice and compares the file with the second result.
std::string RandomBytes(std::size_t size) {
    std::mt19937 generator(1234);
    std::string bytes(size, '\0');
    for (auto& byte : bytes) byte = static_cast<char>(generator());
    return bytes;
}

// One way to spoil a store file: make leaves something at path that OpenOrRecover must refuse to
// use and set aside.
struct BrokenFile {
    const char* name;
    std::function<void(const std::string& path)> make;
};

void PrintTo(const BrokenFile& value, std::ostream* out) { *out << value.name; }

const BrokenFile BrokenFiles[] = {
    {"RandomBytes", [](const std::string& path) { WriteBytes(path, RandomBytes(8192)); }},
    {"Text", [](const std::string& path) { WriteBytes(path, "{\"not\": \"a database\"}\n"); }},
    // What a full disk or a cut-short copy leaves; SQLite alone would take it for a new store.
    {"Empty", [](const std::string& path) { WriteBytes(path, ""); }},
    {"DamagedPages",
     [](const std::string& path) {
         {
             // The inner scope closes the store before the bytes are read, because closing moves
             // the log into the main file. 300 values of 200 bytes are 60000 bytes, enough to fill
             // many pages after the first.
             auto store = SqlitePreferenceStore::Open(path);
             for (int i = 0; i < 300; ++i)
                 store->SetString("key" + std::to_string(i), std::string(200, 'v'));
         }
         auto bytes = ReadBytes(path);
         // Keep the header, scramble every page after the first.
         const auto noise = RandomBytes(bytes.size() - 4096);
         // The noise is exactly as long as the part it replaces, so the file keeps its size and
         // the damage lies in the content alone.
         bytes.replace(4096, noise.size(), noise);
         WriteBytes(path, bytes);
     }},
    {"ForeignTable",
     [](const std::string& path) {
         // A perfectly valid SQLite database whose preferences table has the wrong columns, so
         // recovery must also react to a schema that does not fit, not just to unreadable bytes.
         sqlite3* db = nullptr;
         sqlite3_open(path.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE preferences (something_else BLOB)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
     }},
};

class BrokenFileRecovery : public ::testing::TestWithParam<BrokenFile> {
protected:
    ScratchFolder folder;
    std::string path = folder.File("preferences.db");
};

TEST_P(BrokenFileRecovery, MovesTheFileAsideAndStartsEmpty) {
    GetParam().make(path);
    // Planted after make, because the cases that open the file through SQLite would otherwise meet
    // this log themselves. It must move along with the main file: left behind, it would sit next
    // to the new store as if it were that store's log.
    WriteBytes(path + "-wal", "stale log");
    const auto original = ReadBytes(path);

    LogRecorder log;
    const auto result = SqlitePreferenceStore::OpenOrRecover(path);

    ASSERT_TRUE(result.store);
    EXPECT_TRUE(result.recovered);
    EXPECT_TRUE(result.persistent);
    EXPECT_TRUE(result.store->Keys().empty());
    // Nothing deleted: the broken file and its log sit under the backup name.
    const auto backupName = fs::path(result.backupPath).filename().string();
    EXPECT_EQ(fs::path(result.backupPath).parent_path(), folder.Path());
    EXPECT_TRUE(backupName.starts_with("preferences.db.broken-")) << backupName;
    EXPECT_EQ(ReadBytes(result.backupPath), original);
    EXPECT_EQ(ReadBytes(result.backupPath + "-wal"), "stale log");
    // The message says which file and where it went, and reaches the log as an error.
    EXPECT_NE(result.message.find(path), std::string::npos) << result.message;
    EXPECT_NE(result.message.find(result.backupPath), std::string::npos) << result.message;
    const auto errors = log.At(LogLevel::Error);
    // One recovery gives one error line, with the same text as the caller gets in the result.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, result.message);

    // The new store is a working file.
    result.store->SetInt("fresh", 1);
    // Read through a second store, since the first would answer from its cache even if nothing had
    // reached the file.
    EXPECT_EQ(SqlitePreferenceStore::Open(path)->GetInt("fresh"), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenFileRecovery, ::testing::ValuesIn(BrokenFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SqlitePreferenceStoreRecovery, SecondRecoveryKeepsTheFirstBackup) {
    ScratchFolder folder;
    const auto path = folder.File("preferences.db");
    WriteBytes(path, "first broken file");
    auto first = SqlitePreferenceStore::OpenOrRecover(path);
    first.store->SetInt("a", 1);
    first.store.reset();
    fs::remove(path);
    WriteBytes(path, "second broken file");
    const auto second = SqlitePreferenceStore::OpenOrRecover(path);

    ASSERT_TRUE(first.recovered);
    ASSERT_TRUE(second.recovered);
    // Both recoveries can fall within the same second and so get the same time stamp; the names
    // must differ even then, or the second backup would overwrite the first.
    EXPECT_NE(first.backupPath, second.backupPath);
    EXPECT_EQ(ReadBytes(first.backupPath), "first broken file");
    EXPECT_EQ(ReadBytes(second.backupPath), "second broken file");
}

TEST(SqlitePreferenceStoreRecovery, BackupNameSkipsNamesTakenByAnyCompanion) {
    ScratchFolder folder;
    const auto path = folder.File("preferences.db");
    // A fixed time gives each call the same stem, so the suffixes below depend only on which files
    // exist.
    const std::time_t now = 1700000000;
    const auto stem = SqlitePreferenceStore::ChooseBackupPath(path, now);
    EXPECT_TRUE(stem.starts_with(path + ".broken-"));
    // Compares the length only: ".broken-" has 8 characters and the stamp 15, so 23 are added to
    // the path.
    EXPECT_EQ(stem.size(), path.size() + std::string(".broken-YYYYmmdd-HHMMSS").size());

    WriteBytes(stem, "older backup");
    EXPECT_EQ(SqlitePreferenceStore::ChooseBackupPath(path, now), stem + "-1");
    // No file named stem + "-1" exists here, just its "-shm" companion. That is enough to count
    // "-1" as taken, because a backup moved there would collide with it, so the choice goes on to
    // "-2".
    WriteBytes(stem + "-1-shm", "older companion");
    EXPECT_EQ(SqlitePreferenceStore::ChooseBackupPath(path, now), stem + "-2");
}

TEST(SqlitePreferenceStoreRecovery, UnusableFolderFallsBackToMemoryWithoutMovingAnything) {
    ScratchFolder folder;
    // A file where the data folder should be: nothing can be created below it.
    WriteBytes(folder.File("data"), "I am a file");
    const auto path = folder.File("data/preferences.db");

    LogRecorder log;
    const auto result = SqlitePreferenceStore::OpenOrRecover(path);

    ASSERT_TRUE(result.store);
    // Not persistent and not recovered together mean the memory fallback: the store works, as the
    // last two lines show, but nothing was moved aside.
    EXPECT_FALSE(result.persistent);
    EXPECT_FALSE(result.recovered);
    EXPECT_EQ(ReadBytes(folder.File("data")), "I am a file");
    EXPECT_NE(result.message.find(path), std::string::npos);
    EXPECT_EQ(log.At(LogLevel::Error).size(), 1u);
    result.store->SetInt("works", 1);
    EXPECT_EQ(result.store->GetInt("works"), 1);
}

TEST(SqlitePreferenceStoreRecovery, OpenThrowsOnABrokenFileAndLeavesItInPlace) {
    ScratchFolder folder;
    const auto path = folder.File("preferences.db");
    WriteBytes(path, RandomBytes(4096));
    EXPECT_THROW((void)SqlitePreferenceStore::Open(path), Exception);
    // Recovery belongs to OpenOrRecover; a plain Open that fails must not change a byte of the
    // file.
    EXPECT_EQ(ReadBytes(path), RandomBytes(4096));
}

} // namespace
} // namespace Engine
