#include "Engine/Storage/PreferenceStoreCopy.h"
#include "Engine/Storage/SqlitePreferenceStore.h"
#include "StorageTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sqlite3.h>
#include <variant>

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Testing::LogRecorder;
using Testing::ReadBytes;
using Testing::ScratchFolder;
using Testing::WriteBytes;

using Value = MemoryPreferenceStore::Value;

struct Page {
    // Counted from 1, as SQLite does, so page 1 starts at byte 0 of the file.
    int number = 0;
    // On a leaf page each cell is one record, so this is how many records are lost with the page.
    int cells = 0;
};

// The pages of one kind ("leaf", "overflow") of the preferences table, by dbstat.
std::vector<Page> PagesOf(const std::string& path, const std::string& kind) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // Ordering by path follows the tree from left to right, so a position in the result
    // corresponds to a position in the table. The dbstat table exists only if SQLite was built
    // with it, and the error text shows when it was not.
    EXPECT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT pageno, ncell FROM dbstat WHERE name = 'preferences' AND pagetype = ?1 "
                                 "ORDER BY path",
                                 -1, &statement, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_bind_text(statement, 1, kind.c_str(), -1, SQLITE_TRANSIENT);
    std::vector<Page> pages;
    while (sqlite3_step(statement) == SQLITE_ROW)
        pages.push_back({sqlite3_column_int(statement, 0), sqlite3_column_int(statement, 1)});
    // The statement goes before the connection: sqlite3_close refuses to close while a statement
    // is still open.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return pages;
}

// Overwrites one whole page of the file with noise, as a bad sector would.
void Scramble(const std::string& path, int page) {
    auto bytes = ReadBytes(path);
    constexpr std::size_t PageSize = 4096;
    // Stops before writing past the end of the data. It returns from this helper only, so the
    // calling test goes on after the failure.
    ASSERT_GE(bytes.size(), page * PageSize);
    // Seeded with the page number, so the same page gets the same noise in every run. Page 3, for
    // example, covers bytes 8192 to 12287.
    std::mt19937 noise(static_cast<unsigned>(page));
    for (std::size_t i = (page - 1) * PageSize; i < page * PageSize; ++i)
        bytes[i] = static_cast<char>(noise());
    WriteBytes(path, bytes);
}

// A store as the game leaves it: encrypted-looking entries, plain settings, a large
// answer history that spills onto overflow pages.
class SalvageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        std::mt19937 random(42);
        auto store = SqlitePreferenceStore::Open(path);
        for (int i = 0; i < 400; ++i) {
            char key[80];
            std::snprintf(key, sizeof key, "enc:%08x%08x%08x", static_cast<unsigned>(random()),
                          static_cast<unsigned>(random()), static_cast<unsigned>(random()));
            Put(*store, key, std::string(120, static_cast<char>('a' + i % 26)));
        }
        Put(*store, "Statistics", std::string(33000, 's'));
        Put(*store, "App.NumberOfOpenings", 12);
        Put(*store, "Audio.MusicVolume", 0.25f);
        Put(*store, "GameState.GameMode", std::string("x10"));
        store->Save();
        // The salvage alone: what the copy of the last good store adds is tested apart.
        fs::remove(PreferenceStoreCopy::LastGoodPathFor(path));
    }
    void TearDown() override { Log::SetConsoleEnabled(true); }

    void Put(SqlitePreferenceStore& store, const std::string& key, Value value) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // A compile-time choice, because the lambda is built once per type and a call such
                // as SetInt with a string would not compile.
                if constexpr (std::is_same_v<T, int>)
                    store.SetInt(key, v);
                else if constexpr (std::is_same_v<T, float>)
                    store.SetFloat(key, v);
                else
                    store.SetString(key, v);
            },
            value);
        // Moved only after the visit has used the value. A repeated key would replace the old
        // value here just as in the store, so the size of the map equals the number of rows.
        written[key] = std::move(value);
    }

    // Every salvaged entry holds exactly what was written under its key.
    void ExpectSavedAsWritten(const IPreferenceStore& store) {
        // Runs over what the store has, so a missing record is not noticed here; callers check the
        // counts separately.
        for (const auto& key : store.Keys()) {
            // Guards the lookup below, which would throw for a key that was never written.
            ASSERT_TRUE(written.contains(key)) << key;
            const auto& value = written.at(key);
            if (const auto* number = std::get_if<int>(&value)) {
                EXPECT_EQ(store.GetInt(key), *number) << key;
            } else if (const auto* real = std::get_if<float>(&value)) {
                EXPECT_EQ(store.GetFloat(key), *real) << key;
            } else {
                EXPECT_EQ(store.GetString(key), std::get<std::string>(value)) << key;
            }
        }
    }

    ScratchFolder folder;
    std::string path = folder.File("preferences.db");
    std::map<std::string, Value> written;
};

// Damage at the start, in the middle, at the end, and in two places apart: every
// record of an undamaged page comes back.
class DamagedLeaves : public SalvageTest, public ::testing::WithParamInterface<std::vector<double>> {};

TEST_P(DamagedLeaves, EveryOtherRecordIsCopiedIntoANewFile) {
    const auto leaves = PagesOf(path, "leaf");
    // With 10 leaves the fractions 0.2 and 0.7 pick indexes 1 and 6, so the two damaged pages are
    // distinct and no cell is counted twice.
    ASSERT_GE(leaves.size(), 10u);
    int lostCells = 0;
    for (const double at : GetParam()) {
        // The fraction is scaled to the last index and cut down: with 16 leaves, 0.5 gives 7.5 and
        // so leaf 7, while 1.0 gives leaf 15, the last one.
        const auto& leaf = leaves[static_cast<std::size_t>(at * static_cast<double>(leaves.size() - 1))];
        lostCells += leaf.cells;
        Scramble(path, leaf.number);
    }
    const auto damaged = ReadBytes(path);

    LogRecorder log;
    const auto result = SqlitePreferenceStore::OpenOrRecover(path);

    ASSERT_TRUE(result.recovered) << result.message;
    ASSERT_TRUE(result.persistent);
    EXPECT_EQ(result.lost, static_cast<std::size_t>(lostCells));
    EXPECT_TRUE(result.lostIsExact);
    // Saved and lost together must give the 404 records of the fixture, so none goes unaccounted
    // for.
    EXPECT_EQ(result.salvaged + result.lost, written.size());
    EXPECT_EQ(result.store->Keys().size(), result.salvaged);
    ExpectSavedAsWritten(*result.store);
    // The damaged file is kept as it was.
    EXPECT_EQ(ReadBytes(result.backupPath), damaged);
    // One error says how many records were saved and lost.
    const auto errors = log.At(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find(std::to_string(result.salvaged) + " records of it were saved"), std::string::npos)
        << errors[0].message;
    EXPECT_NE(errors[0].message.find(std::to_string(result.lost) + " lost"), std::string::npos) << errors[0].message;

    // The new file is a sound store of its own.
    result.store->SetInt("after", 1);
    const auto reopened = SqlitePreferenceStore::OpenOrRecover(path);
    EXPECT_FALSE(reopened.recovered);
    EXPECT_EQ(reopened.store->Keys().size(), result.salvaged + 1);
}

INSTANTIATE_TEST_SUITE_P(Places, DamagedLeaves,
                         ::testing::Values(std::vector<double>{0.0}, std::vector<double>{0.5}, std::vector<double>{1.0},
                                           std::vector<double>{0.2, 0.7}));

// A seek that meets the damaged record on its way may not get past it either, so a
// neighbour on the same page can go with it; the rest of the file comes back.
TEST_F(SalvageTest, ARecordWhoseValueIsDamagedIsCountedAsLost) {
    const auto overflow = PagesOf(path, "overflow");
    ASSERT_FALSE(overflow.empty());
    // Damages a page from the middle of the long value, while the leaf page that holds the record
    // itself stays intact.
    Scramble(path, overflow[overflow.size() / 2].number);

    const auto result = SqlitePreferenceStore::OpenOrRecover(path);

    ASSERT_TRUE(result.recovered) << result.message;
    EXPECT_FALSE(result.store->HasKey("Statistics"));
    EXPECT_GE(result.lost, 1u);
    EXPECT_LE(result.lost, 3u);
    EXPECT_EQ(result.salvaged + result.lost, written.size());
    ExpectSavedAsWritten(*result.store);
}

TEST_F(SalvageTest, WithoutTheCountOfAnOlderFileTheLostAreAtLeastThoseSeen) {
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        // Clears the record count kept in user_version. Without it the number of lost records
        // cannot be worked out, so lostIsExact must be false. The block closes this connection
        // before the file is overwritten.
        sqlite3_exec(db, "PRAGMA user_version = 0", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    const auto leaves = PagesOf(path, "leaf");
    Scramble(path, leaves[leaves.size() / 2].number);

    const auto result = SqlitePreferenceStore::OpenOrRecover(path);

    ASSERT_TRUE(result.recovered);
    EXPECT_FALSE(result.lostIsExact);
    // What was saved can still be counted exactly: all records except those on the damaged leaf.
    EXPECT_EQ(result.salvaged, written.size() - static_cast<std::size_t>(leaves[leaves.size() / 2].cells));
    EXPECT_NE(result.message.find("lost"), std::string::npos) << result.message;
}

TEST_F(SalvageTest, TheCountFollowsInsertsAndDeletes) {
    auto store = SqlitePreferenceStore::Open(path);
    store->SetInt("App.NumberOfOpenings", 13); // replaces: no new row
    store->SetInt("one.more", 1);
    store->DeleteKey("GameState.GameMode");
    // Deleting a key that does not exist must leave the count alone.
    store->DeleteKey("never.there");
    // Releases the store before the file is opened directly through SQLite.
    store.reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &statement, nullptr);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    // One insert and one delete cancel out, so the table again has 404 rows, while 405 is
    // expected: the stored number is the row count plus one. Even an empty table would thus differ
    // from 0, the value that means no count is kept.
    EXPECT_EQ(sqlite3_column_int64(statement, 0), static_cast<sqlite3_int64>(written.size() + 1));
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

} // namespace
} // namespace Engine
