// The second copy of the last good store: taken after a save, and what a damaged file is
// restored from when the salvage cannot read it (a broken first page) or the damage
// passes the open check (a zeroed overflow page of the answer history).
#include "Engine/Storage/PreferenceSalvage.h"
#include "Engine/Storage/PreferenceStoreCopy.h"
#include "Engine/Storage/SqlitePreferenceStore.h"
#include "StorageTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Testing::LogRecorder;
using Testing::ReadBytes;
using Testing::ScratchFolder;
using Testing::WriteBytes;

constexpr std::size_t PageSize = 4096;

// The numbers of the pages of one kind ("leaf", "overflow") of the preferences table,
// in the order of the tree.
std::vector<int> PagesOf(const std::string& path, const std::string& kind) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT pageno FROM dbstat WHERE name = 'preferences' AND pagetype = ?1 ORDER BY path",
                                 -1, &statement, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(statement, 1, kind.c_str(), -1, SQLITE_TRANSIENT);
    std::vector<int> pages;
    while (sqlite3_step(statement) == SQLITE_ROW) pages.push_back(sqlite3_column_int(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return pages;
}

void Overwrite(const std::string& path, int page, char byte) {
    auto bytes = ReadBytes(path);
    ASSERT_GE(bytes.size(), page * PageSize);
    std::fill(bytes.begin() + static_cast<long>((page - 1) * PageSize), bytes.begin() + static_cast<long>(page * PageSize), byte);
    WriteBytes(path, bytes);
}

std::string History() {
    std::string text = "{\"answersHistory\":[";
    for (int i = 0; i < 900; ++i) text += (i ? "," : "") + std::to_string(i * 7 % 100);
    return text + "]}";
}

class LastGoodCopyTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetConsoleEnabled(false); }
    void TearDown() override { Log::SetConsoleEnabled(true); }

    // A store as a run leaves it: a few settings and an answer history long enough to
    // spill onto overflow pages, saved once.
    void Play(bool syncInTheBackground = false) {
        auto store = SqlitePreferenceStore::Open(path);
        if (syncInTheBackground) store->SaveInBackground();
        store->SetString("Statistics", History());
        for (int i = 0; i < 40; ++i) store->SetString("Setting." + std::to_string(i), std::string(60, 'a' + i % 26));
        store->SetInt("App.NumberOfOpenings", 12);
        store->Save();
    }

    ScratchFolder folder;
    std::string path = folder.File("data/preferences.db");
    LogRecorder log;
};

TEST_F(LastGoodCopyTest, ASaveKeepsAWholeCopyBesideTheStore) {
    Play();
    const auto copy = PreferenceSalvage::Read(PreferenceStoreCopy::LastGoodPathFor(path));
    EXPECT_EQ(copy.rows.size(), 42u);
    EXPECT_EQ(copy.Lost(), 0u);
    EXPECT_EQ(fs::status(PreferenceStoreCopy::LastGoodPathFor(path)).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(PreferenceStoreCopy::LastGoodPathFor(path) + ".tmp"));
}

// The game syncs its saves on a thread of their own; the copy is kept all the same.
TEST_F(LastGoodCopyTest, ASaveSyncedInTheBackgroundKeepsTheCopyToo) {
    Play(true);
    const auto copy = PreferenceSalvage::Read(PreferenceStoreCopy::LastGoodPathFor(path));
    EXPECT_EQ(copy.rows.size(), 42u);
    EXPECT_EQ(copy.Lost(), 0u);
}

TEST_F(LastGoodCopyTest, ADamagedFirstPageIsRestoredFromTheCopyWithTheCountsLogged) {
    Play();
    Overwrite(path, 1, '\x5a');
    const auto opened = SqlitePreferenceStore::OpenOrRecover(path);
    ASSERT_TRUE(opened.persistent) << opened.message;
    EXPECT_TRUE(opened.recovered);
    EXPECT_EQ(opened.store->GetString("Statistics"), History());
    EXPECT_EQ(opened.store->GetInt("App.NumberOfOpenings"), 12);
    EXPECT_EQ(opened.store->Keys().size(), 42u);
    EXPECT_NE(opened.message.find("42 records more were restored from the last good copy"), std::string::npos)
        << opened.message;
    EXPECT_NE(opened.message.find("0 records stay lost"), std::string::npos) << opened.message;
}

TEST_F(LastGoodCopyTest, AZeroedLastOverflowPageThatPassesTheOpenCheckGetsTheHistoryBack) {
    Play();
    const auto overflow = PagesOf(path, "overflow");
    ASSERT_FALSE(overflow.empty());
    Overwrite(path, overflow.back(), '\0');
    const auto opened = SqlitePreferenceStore::OpenOrRecover(path);
    EXPECT_FALSE(opened.recovered) << "the file opens: " << opened.message;
    EXPECT_EQ(opened.store->GetString("Statistics"), History());
    EXPECT_EQ(opened.salvaged, 1u);
    EXPECT_EQ(opened.lost, 0u);
    const auto errors = log.At(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("1 record was restored from the last good copy"), std::string::npos)
        << errors[0].message;
}

TEST_F(LastGoodCopyTest, WithoutACopyTheDamagedRecordIsCountedLostAndNoCopyIsTakenOfIt) {
    Play();
    fs::remove(PreferenceStoreCopy::LastGoodPathFor(path));
    const auto overflow = PagesOf(path, "overflow");
    ASSERT_FALSE(overflow.empty());
    Overwrite(path, overflow.back(), '\0');
    const auto opened = SqlitePreferenceStore::OpenOrRecover(path);
    EXPECT_EQ(opened.lost, 1u);
    opened.store->Save();
    EXPECT_FALSE(fs::exists(PreferenceStoreCopy::LastGoodPathFor(path))) << "a damaged store is no good copy";
    // Once the record is written again, the store is good and copied.
    auto& store = static_cast<SqlitePreferenceStore&>(*opened.store);
    store.SetString("Statistics", "{}");
    store.Save();
    EXPECT_TRUE(fs::exists(PreferenceStoreCopy::LastGoodPathFor(path)));
}

TEST_F(LastGoodCopyTest, TheCopyIsTakenAtMostOnceInItsInterval) {
    auto store = SqlitePreferenceStore::Open(path);
    store->SetInt("App.NumberOfOpenings", 1);
    store->Save();
    store->SetInt("App.NumberOfOpenings", 2);
    store->Save();
    const auto copy = PreferenceSalvage::Read(PreferenceStoreCopy::LastGoodPathFor(path));
    ASSERT_EQ(copy.rows.size(), 1u);
    EXPECT_EQ(copy.rows[0].intValue.integer, 1);
}

} // namespace
} // namespace Engine
