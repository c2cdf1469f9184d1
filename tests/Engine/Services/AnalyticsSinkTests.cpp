#include "Engine/Services/EventProperties.h"
#include "Engine/Services/SqliteAnalyticsService.h"
#include "Engine/Services/UtcClock.h"
#include "Engine/Services/Uuid.h"
#include "Engine/Core/Exceptions.h"
#include "tests/Engine/Services/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <set>

namespace Engine {
namespace {

struct Row {
    std::string time, name, properties;
};

std::vector<Row> ReadRows(const std::string& path) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT time, name, properties FROM events ORDER BY id", -1, &statement, nullptr);
    std::vector<Row> rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        auto text = [statement](int column) {
            return std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
        };
        rows.push_back({text(0), text(1), text(2)});
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

TEST(EventProperties, KeepTheOrderOfAdding) {
    EventProperties properties{{"b", "1"}, {"a", "2"}};
    properties.Set("c", "3");
    properties.Set("b", "4");
    ASSERT_EQ(properties.Size(), 3u);
    EXPECT_EQ(properties.Entries()[0], (EventProperties::Entry{"b", "4"}));
    EXPECT_EQ(properties.Entries()[2].first, "c");
    EXPECT_EQ(properties.ToJson().dump(), R"({"b":"4","a":"2","c":"3"})");
}

TEST(EventProperties, AddingAKeyTwiceIsRefused) {
    EventProperties properties{{"CustomEventId", "x"}};
    EXPECT_THROW(properties.Add("CustomEventId", "y"), ArgumentException);
    EXPECT_EQ(*properties.Find("CustomEventId"), "x");
}

TEST(Uuid, NewIdsAreVersionFourAndDistinct) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const auto id = Uuid::NewV4();
        ASSERT_TRUE(Uuid::IsValid(id)) << id;
        EXPECT_EQ(id[14], '4');
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200u);
}

TEST(Uuid, ValidationRejectsOtherForms) {
    for (const char* text : {"", "0123456789abcdef0123456789abcdef", "01234567-89ab-cdef-0123-456789abcdeg",
                             "{01234567-89ab-cdef-0123-456789abcdef}", "01234567-89ab-cdef-0123_456789abcdef"})
        EXPECT_FALSE(Uuid::IsValid(text)) << text;
    EXPECT_TRUE(Uuid::IsValid("01234567-89AB-cdef-0123-456789abcdef"));
}

TEST(UtcClock, FormatsMillisecondsInUtc) {
    const auto time = std::chrono::system_clock::time_point(std::chrono::milliseconds(1709647629123LL));
    EXPECT_EQ(UtcClock::FormatMilliseconds(time), "2024-03-05 14:07:09.123");
    EXPECT_EQ(UtcClock::FormatIso8601(time), "2024-03-05T14:07:09.123Z");
}

TEST(SqliteAnalyticsService, EveryEventBecomesARowWithTimeNameAndJsonProperties) {
    Testing::TempFolder folder;
    const auto path = (folder.Path() / SqliteAnalyticsService::FileName).string();
    {
        auto service = SqliteAnalyticsService::Open(path);
        service->LogEvent("LanguageChanged", EventProperties{{"language", "French"}, {"CustomEventId", "id-1"}});
        service->LogEvent("AppClosed");
    }
    const auto rows = ReadRows(path);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "LanguageChanged");
    EXPECT_EQ(rows[0].properties, R"({"language":"French","CustomEventId":"id-1"})");
    EXPECT_EQ(rows[1].name, "AppClosed");
    EXPECT_EQ(rows[1].properties, "{}");
    // ISO 8601 in UTC, to the millisecond.
    ASSERT_EQ(rows[0].time.size(), 24u);
    EXPECT_EQ(rows[0].time[10], 'T');
    EXPECT_EQ(rows[0].time.back(), 'Z');
}

TEST(SqliteAnalyticsService, RowsSurviveReopeningAndDisabledCollectionStoresNothing) {
    Testing::TempFolder folder;
    const auto path = (folder.Path() / "nested" / SqliteAnalyticsService::FileName).string();
    SqliteAnalyticsService::Open(path)->LogEvent("First");
    {
        auto service = SqliteAnalyticsService::Open(path);
        service->SetCollectionEnabled(false);
        service->LogEvent("Dropped");
        service->SetCollectionEnabled(true);
        service->LogEvent("Second");
    }
    const auto rows = ReadRows(path);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "First");
    EXPECT_EQ(rows[1].name, "Second");
}

TEST(SqliteAnalyticsService, AFileThatIsNoDatabaseIsRefusedAtOpen) {
    Testing::TempFolder folder;
    const auto path = folder.Path() / "analytics.db";
    std::filesystem::create_directories(path); // a folder where the file should be
    EXPECT_THROW((void)SqliteAnalyticsService::Open(path.string()), Exception);
}

} // namespace
} // namespace Engine
