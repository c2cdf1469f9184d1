/*
 * Checks the parts of a stored analytics event (ordered properties, ids and UTC time text) and
 * then the SQLite database that keeps the events. The database tests open the service on a path in
 * a temporary folder, log events, let the service go and read the rows back through SQLite itself,
 * so the service does not vouch for its own work. Later tests pass the cap or put something
 * unusable in the database's place, which must be moved aside and replaced. Log listeners and the
 * console switch are shared by the whole process, so tests that change them restore them before
 * checking results.
 */
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Log.h"
#include "Engine/Services/EventProperties.h"
#include "Engine/Services/SqliteAnalyticsService.h"
#include "Engine/Services/UtcClock.h"
#include "Engine/Services/Uuid.h"
#include "tests/Engine/Services/TempFolder.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sqlite3.h>
#include <sys/stat.h>

namespace Engine {
namespace {

struct Row {
    std::string time, name, properties;
};

// Returns the rows in the order of their ids. The file is opened read-only, so a missing database
// fails the expectation instead of being created by the check itself.
std::vector<Row> ReadRows(const std::string& path) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT time, name, properties FROM events ORDER BY id", -1, &statement, nullptr);
    std::vector<Row> rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        auto text = [statement](int column) {
            // SQLite's text pointer is valid only until the next step or the finalize, so the text
            // is copied into a string here. The columns must not be NULL, since a string cannot be
            // built from a null pointer.
            return std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
        };
        rows.push_back({text(0), text(1), text(2)});
    }
    // The statement goes first: sqlite3_close refuses to close a connection that still has an open
    // statement.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

TEST(EventProperties, KeepTheOrderOfAdding) {
    EventProperties properties{{"b", "1"}, {"a", "2"}};
    properties.Set("c", "3");
    // Setting a key that exists replaces its value in place: "b" keeps the first position with the
    // new value 4, and the size stays 3.
    properties.Set("b", "4");
    ASSERT_EQ(properties.Size(), 3u);
    EXPECT_EQ(properties.Entries()[0], (EventProperties::Entry{"b", "4"}));
    EXPECT_EQ(properties.Entries()[2].first, "c");
    // The text keeps "b" before "a". A JSON object that sorts its keys would put "a" first, so the
    // conversion has to preserve the order.
    EXPECT_EQ(properties.ToJson().dump(), R"({"b":"4","a":"2","c":"3"})");
}

TEST(EventProperties, AddingAKeyTwiceIsRefused) {
    EventProperties properties{{"CustomEventId", "x"}};
    // Unlike Set, Add never replaces: it throws for a key that exists, and the check below shows
    // that the first value is left as it was.
    EXPECT_THROW(properties.Add("CustomEventId", "y"), ArgumentException);
    EXPECT_EQ(*properties.Find("CustomEventId"), "x");
}

TEST(Uuid, NewIdsAreVersionFourAndDistinct) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const auto id = Uuid::NewV4();
        ASSERT_TRUE(Uuid::IsValid(id)) << id;
        // Position 14 opens the third group and holds the version. Position 19 opens the fourth,
        // whose top two bits are fixed at 10, which leaves only 8, 9, a or b.
        EXPECT_EQ(id[14], '4');
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200u);
}

TEST(Uuid, ValidationRejectsOtherForms) {
    // One fault each: empty, no hyphens, a last character that is no hex digit, braces around it,
    // and an underscore where the last hyphen belongs.
    for (const char* text : {"", "0123456789abcdef0123456789abcdef", "01234567-89ab-cdef-0123-456789abcdeg",
                             "{01234567-89ab-cdef-0123-456789abcdef}", "01234567-89ab-cdef-0123_456789abcdef"})
        EXPECT_FALSE(Uuid::IsValid(text)) << text;
    // Upper case is accepted and the version is not checked: the third group here begins with c,
    // not 4.
    EXPECT_TRUE(Uuid::IsValid("01234567-89AB-cdef-0123-456789abcdef"));
}

TEST(UtcClock, FormatsMillisecondsInUtc) {
    // The last three digits are the milliseconds, 123. The seconds before them lie 50829 into
    // their day, which is 14:07:09.
    const auto time = std::chrono::system_clock::time_point(std::chrono::milliseconds(1709647629123LL));
    EXPECT_EQ(UtcClock::FormatMilliseconds(time), "2024-03-05 14:07:09.123");
    EXPECT_EQ(UtcClock::FormatIso8601(time), "2024-03-05T14:07:09.123Z");
}

TEST(SqliteAnalyticsService, EveryEventBecomesARowWithTimeNameAndJsonProperties) {
    Testing::TempFolder folder;
    const auto path = (folder.Path() / SqliteAnalyticsService::FileName).string();
    {
        // The inner block ends the service's life before the rows are read, so the check sees what
        // is left after a normal close.
        auto service = SqliteAnalyticsService::Open(path);
        service->LogEvent("LanguageChanged", EventProperties{{"language", "French"}, {"CustomEventId", "id-1"}});
        service->LogEvent("AppClosed");
    }
    const auto rows = ReadRows(path);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "LanguageChanged");
    EXPECT_EQ(rows[0].properties, R"({"language":"French","CustomEventId":"id-1"})");
    EXPECT_EQ(rows[1].name, "AppClosed");
    // An event without properties stores an empty object, not NULL or an empty string, so readers
    // can parse the column for every row.
    EXPECT_EQ(rows[1].properties, "{}");
    // ISO 8601 in UTC, to the millisecond.
    ASSERT_EQ(rows[0].time.size(), 24u);
    EXPECT_EQ(rows[0].time[10], 'T');
    EXPECT_EQ(rows[0].time.back(), 'Z');
}

TEST(SqliteAnalyticsService, RowsSurviveReopeningAndDisabledCollectionStoresNothing) {
    Testing::TempFolder folder;
    // The folder "nested" does not exist yet, so opening the service also has to create the
    // folders on the way to the file.
    const auto path = (folder.Path() / "nested" / SqliteAnalyticsService::FileName).string();
    // The temporary service is destroyed at the end of this statement, so the next Open below is a
    // true reopening.
    SqliteAnalyticsService::Open(path)->LogEvent("First");
    {
        auto service = SqliteAnalyticsService::Open(path);
        // The switch counts at the moment of logging: "Dropped" is not held back and stored once
        // collection is on again.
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

// Something other than a file where the database should be (a FIFO would block a read
// for ever) goes aside once, unopened, and the next runs find a database again.
class NotAFileInTheDatabasesPlace : public ::testing::TestWithParam<const char*> {};

TEST_P(NotAFileInTheDatabasesPlace, IsMovedAsideOnceWithoutBeingOpened) {
    Testing::TempFolder folder;
    const auto path = folder.Path() / SqliteAnalyticsService::FileName;
    // The parameter is a C string, so it is wrapped to compare its characters and not its address.
    // The folder made here has another inside it, and so cannot be removed as an empty one.
    if (std::string(GetParam()) == "Folder")
        std::filesystem::create_directories(path / "inside");
    else
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    std::vector<std::string> problems;
    Log::SetConsoleEnabled(false);
    // Collects everything that is not plain information. The lambda refers to the local vector, so
    // the listener must be removed before the test returns.
    const auto listener = Log::AddListener([&problems](const LogLine& line) {
        if (line.level != LogLevel::Information) problems.push_back(line.message);
    });
    // The first run meets the obstacle and moves it away. The other two must find the new database
    // and go on with it, which gives three rows in one file, one message and one backup.
    for (int run = 0; run < 3; ++run) {
        auto service = SqliteAnalyticsService::Open(path.string());
        service->LogEvent("Run" + std::to_string(run));
    }
    Log::RemoveListener(listener);
    Log::SetConsoleEnabled(true);

    EXPECT_EQ(ReadRows(path.string()).size(), 3u);
    ASSERT_EQ(problems.size(), 1u) << "said once, not on every run";
    EXPECT_NE(problems[0].find(std::string("was a ") + (GetParam() == std::string("Folder") ? "folder" : "FIFO")),
              std::string::npos)
        << problems[0];
    // Each comparison yields true or false and so adds 1 or 0.
    int backups = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        backups += entry.path().filename().string().starts_with("analytics.db.broken-");
    EXPECT_EQ(backups, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotAFileInTheDatabasesPlace, ::testing::Values("Folder", "Fifo"),
                         [](const auto& info) { return std::string(info.param); });

// The database keeps the newest events, up to its cap, and drops the oldest.
TEST(SqliteAnalyticsService, KeepsTheNewestEventsUpToItsCap) {
    Testing::TempFolder folder;
    const auto path = (folder.Path() / SqliteAnalyticsService::FileName).string();
    const int total = SqliteAnalyticsService::MaximumEvents + 450;
    {
        auto service = SqliteAnalyticsService::Open(path);
        for (int i = 0; i < total; ++i) service->LogEvent("E" + std::to_string(i));
    }
    auto rows = ReadRows(path);
    // While the service runs, old events are removed only from time to time, so the table may
    // exceed the cap by up to one interval. An exact count would depend on where the last trim
    // fell.
    EXPECT_LE(rows.size(), static_cast<std::size_t>(SqliteAnalyticsService::MaximumEvents +
                                                    SqliteAnalyticsService::EventsBetweenTrims));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().name, "E" + std::to_string(total - 1));
    // The next run starts within the cap.
    (void)SqliteAnalyticsService::Open(path);
    rows = ReadRows(path);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(SqliteAnalyticsService::MaximumEvents));
    // The total is the cap plus 450, so events E0 to E449 are gone and the oldest one left is
    // E450.
    EXPECT_EQ(rows.front().name, "E" + std::to_string(total - SqliteAnalyticsService::MaximumEvents));
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A file that is not an analytics database goes aside with its companions, exactly as
// it was, and the events go on in a new file.
struct BrokenFileCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in its
// messages; without it a failure would show the raw bytes of the struct.
void PrintTo(const BrokenFileCase& value, std::ostream* out) { *out << value.name; }

class BrokenAnalyticsFile : public ::testing::TestWithParam<BrokenFileCase> {};

TEST_P(BrokenAnalyticsFile, IsMovedAsideAndEventsStartInANewFile) {
    Testing::TempFolder folder;
    const auto path = folder.Path() / SqliteAnalyticsService::FileName;
    GetParam().make(path);
    // Taken before the service touches the file, for comparison with the backup byte by byte.
    const auto original = ReadFileBytes(path);
    // SQLite looks for a write-ahead log under the database's name plus "-wal". One left behind
    // would lie beside the new database as if it belonged to it, so it has to move too.
    std::ofstream(path.string() + "-wal", std::ios::binary) << "stale log";
    std::vector<std::string> errors;
    Log::SetConsoleEnabled(false);
    const auto listener = Log::AddListener([&errors](const LogLine& line) {
        if (line.level == LogLevel::Error) errors.push_back(line.message);
    });

    auto service = SqliteAnalyticsService::Open(path.string());
    service->LogEvent("AfterTheBreak");
    // Closes the database before the rows are read, and while the listener is still in place, so
    // an error logged on closing would be counted as well.
    service.reset();
    Log::RemoveListener(listener);
    Log::SetConsoleEnabled(true);

    const auto rows = ReadRows(path.string());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "AfterTheBreak");
    // The companions share the backup's prefix, so they are filtered out by their endings to leave
    // just the main file.
    std::vector<std::filesystem::path> backups;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        if (const auto name = entry.path().filename().string();
            name.starts_with("analytics.db.broken-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
            backups.push_back(entry.path());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(ReadFileBytes(backups[0]), original);
    // The log moves under the backup's full name plus "-wal", which keeps the pair usable
    // together.
    EXPECT_EQ(ReadFileBytes(backups[0].string() + "-wal"), "stale log");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path.string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(backups[0].string()), std::string::npos) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenAnalyticsFile,
                         ::testing::Values(BrokenFileCase{"Text",
                                                          [](const std::filesystem::path& path) {
                                                              std::ofstream(path) << "these are not events\n";
                                                          }},
                                           BrokenFileCase{"Noise",
                                                          [](const std::filesystem::path& path) {
                                                              std::ofstream(path, std::ios::binary)
                                                                  << std::string(8192, '\x5a');
                                                          }},
                                           BrokenFileCase{"ForeignTable",
                                                          [](const std::filesystem::path& path) {
                                                              sqlite3* db = nullptr;
                                                              sqlite3_open(path.c_str(), &db);
                                                              // This is a valid SQLite database with a table of
                                                              // the right name but none of the columns that are
                                                              // needed. Opening it succeeds, so it can be
                                                              // recognised only by the table's layout or by a
                                                              // failing statement.
                                                              sqlite3_exec(db, "CREATE TABLE events (other BLOB)",
                                                                           nullptr, nullptr, nullptr);
                                                              sqlite3_close(db);
                                                          }}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Engine
