/*
 * Follows an error from where it arises to a JSON file in a report folder: errors handed to the
 * reporter, failures of tasks that nobody awaits, and fatal signals. The tests read the files back
 * and compare them with what was put in, including the events tracked earlier and the installation
 * id kept in a preference store. The current reporter and the unhandled-failure hook belong to the
 * whole process, so the test that sets them takes them down again. Fatal signals are raised in a
 * forked child, because they end the process that receives them.
 */
#include "Engine/Async/Awaitables.h"
#include "Engine/Core/Application.h"
#include "Engine/Services/CrashReporter.h"
#include "Engine/Services/FatalSignalHandler.h"
#include "Engine/Services/InstallationId.h"
#include "Engine/Services/Uuid.h"
#include "Engine/Storage/MemoryPreferenceStore.h"
#include "Engine/Storage/SqlitePreferenceStore.h"
#include "tests/Engine/Services/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Engine {
namespace {

using Json = nlohmann::json;

// A folder that does not exist gives an empty list, where the directory iterator would throw. The
// paths are sorted because the iteration order is unspecified.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::exists(folder)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

Json ReadJson(const std::filesystem::path& path) {
    std::ifstream file(path);
    // Parsing throws on malformed text, so a report that is not valid JSON fails the test that
    // reads it.
    return Json::parse(file);
}

// Wraps the error without throwing it. The reporter gets only this pointer and has to recover the
// type and message from it.
std::exception_ptr Failure(const std::string& message) {
    return std::make_exception_ptr(InvalidOperationException(message));
}

TEST(InstallationId, IsCreatedOnceAndStableAcrossReopeningTheStore) {
    Testing::TempFolder folder;
    const auto path = (folder.Path() / SqlitePreferenceStore::FileName).string();
    std::string first;
    {
        // The inner block closes the first store, so the id read afterwards comes from the file
        // and not from memory.
        auto store = SqlitePreferenceStore::Open(path);
        first = InstallationId::LoadOrCreate(*store);
        EXPECT_EQ(InstallationId::LoadOrCreate(*store), first);
    }
    auto reopened = SqlitePreferenceStore::Open(path);
    EXPECT_TRUE(Uuid::IsValid(first));
    EXPECT_EQ(InstallationId::LoadOrCreate(*reopened), first);
    EXPECT_EQ(CrashReporter(folder.Path() / "reports", *reopened).InstallationId(), first);
}

TEST(InstallationId, ADamagedStoredIdIsReplaced) {
    MemoryPreferenceStore store;
    store.SetString(InstallationId::PreferenceKey, "not-an-id");
    const auto id = InstallationId::LoadOrCreate(store);
    EXPECT_TRUE(Uuid::IsValid(id));
    // The replacement must also be written back; otherwise each start would produce a different
    // id.
    EXPECT_EQ(store.GetString(InstallationId::PreferenceKey), id);
}

TEST(CrashReporter, InstallationIdIsAvailableAsATask) {
    Testing::TempFolder folder;
    MemoryPreferenceStore store;
    CrashReporter reporter(folder.Path() / "reports", store);
    auto task = reporter.GetInstallationIdAsync();
    // The task is complete on return, so its result can be read without running any frames.
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), std::optional<std::string>(reporter.InstallationId()));
}

TEST(CrashReporter, AHandledReportCarriesErrorPropertiesAttachmentsAndBreadcrumbs) {
    Testing::TempFolder folder;
    MemoryPreferenceStore store;
    CrashReporter reporter(folder.Path() / "reports", store);
    // Tracking an event writes no file of its own: it is only remembered, oldest first, and goes
    // out with the next report. Hence the single file below.
    reporter.TrackEvent("AppOpened", EventProperties{{"build_type", "Huawai"}});
    reporter.TrackEvent("LanguageChanged", EventProperties{{"language", "French"}});
    const EventProperties properties{{"scene", "Map"}, {"level", "2.1"}};
    // The attachment's text has line breaks and spaces at its end, which must come back unchanged.
    reporter.ReportHandledError(Failure("broken"), &properties, {{"[Log]: one \n ", ""}});

    const auto files = FilesIn(folder.Path() / "reports");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0], reporter.LastReportPath());
    const auto report = ReadJson(files[0]);
    EXPECT_EQ(report["kind"], "handled");
    EXPECT_EQ(report["installationId"], reporter.InstallationId());
    EXPECT_EQ(report["exception"]["type"], "Engine::InvalidOperationException");
    EXPECT_EQ(report["exception"]["message"], "broken");
    // The comparison does not depend on the order of the keys, since this JSON type sorts them.
    EXPECT_EQ(report["properties"], (Json{{"scene", "Map"}, {"level", "2.1"}}));
    ASSERT_EQ(report["attachments"].size(), 1u);
    EXPECT_EQ(report["attachments"][0]["text"], "[Log]: one \n ");
    EXPECT_EQ(report["attachments"][0]["fileName"], "");
    ASSERT_EQ(report["breadcrumbs"].size(), 2u);
    EXPECT_EQ(report["breadcrumbs"][0]["name"], "AppOpened");
    EXPECT_EQ(report["breadcrumbs"][1]["properties"]["language"], "French");
}

TEST(CrashReporter, AReportWithoutPropertiesHasNullPropertiesAndNoAttachments) {
    Testing::TempFolder folder;
    MemoryPreferenceStore store;
    CrashReporter reporter(folder.Path(), store);
    // A null pointer means that no properties were given and becomes a JSON null, whereas the
    // attachments are still written as an empty array.
    reporter.ReportHandledError(Failure("plain"), nullptr, {});
    const auto report = ReadJson(reporter.LastReportPath());
    EXPECT_TRUE(report["properties"].is_null());
    EXPECT_TRUE(report["attachments"].empty());
}

TEST(CrashReporter, EveryReportIsANewFileAndNoneIsOverwritten) {
    Testing::TempFolder folder;
    MemoryPreferenceStore store;
    CrashReporter reporter(folder.Path(), store);
    // Five reports in quick succession can fall within the same instant, so the time alone would
    // not give each file a name of its own.
    for (int i = 0; i < 5; ++i) reporter.ReportHandledError(Failure("n" + std::to_string(i)), nullptr, {});
    // A second reporter in the same folder (a later run) adds to them.
    CrashReporter later(folder.Path(), store);
    later.ReportHandledError(Failure("later"), nullptr, {});
    const auto files = FilesIn(folder.Path());
    ASSERT_EQ(files.size(), 6u);
    // A multiset, because sorted file names need not follow the order of writing, and a lost or
    // doubled message still shows.
    std::multiset<std::string> messages;
    for (const auto& file : files) messages.insert(ReadJson(file)["exception"]["message"]);
    EXPECT_EQ(messages, (std::multiset<std::string>{"n0", "n1", "n2", "n3", "n4", "later"}));
}

TEST(CrashReporter, BreadcrumbsKeepOnlyTheLatestEvents) {
    Testing::TempFolder folder;
    MemoryPreferenceStore store;
    CrashReporter reporter(folder.Path(), store);
    // Seven events more than the limit: E0 to E6 are pushed out, and E7 becomes the oldest one
    // kept.
    const int total = static_cast<int>(CrashReporter::BreadcrumbLimit) + 7;
    for (int i = 0; i < total; ++i) reporter.TrackEvent("E" + std::to_string(i), {});
    const auto crumbs = reporter.Breadcrumbs();
    ASSERT_EQ(crumbs.size(), CrashReporter::BreadcrumbLimit);
    EXPECT_EQ(crumbs.front().name, "E7");
    EXPECT_EQ(crumbs.back().name, "E" + std::to_string(total - 1));
}

TEST(CrashReporter, AnUnobservedTaskFailureIsReportedWithTheHandlersAttachments) {
    Testing::TempFolder folder;
    MemoryPreferenceStore store;
    auto reporter = std::make_shared<CrashReporter>(folder.Path(), store);
    // An unobserved failure has no caller who could pass attachments along, so the reporter asks
    // this handler for them.
    reporter->SetAttachmentHandler([] { return std::vector<ErrorAttachment>{{"recent lines", ""}}; });
    CrashReporting::SetCurrent(reporter);
    CrashReporting::EnableUnhandledExceptionReporting();
    {
        Application app;
        // The frame count is a parameter, not a capture: parameters are copied into the coroutine,
        // while the lambda object is gone at the end of this statement, long before the coroutine
        // resumes.
        [](int frames) -> Task<void> {
            co_await DelayFrame(frames);
            throw InvalidOperationException("nobody awaited me");
        }(2).Forget();
        // The task throws after its two frames; the others leave room for the failure to be
        // noticed and reported.
        app.RunFrames(4);
    }
    // Left in place, these would carry over into later tests and report into a folder that belongs
    // to this one.
    CrashReporting::DisableUnhandledExceptionReporting();
    CrashReporting::SetCurrent(nullptr);

    const auto files = FilesIn(folder.Path());
    ASSERT_EQ(files.size(), 1u);
    const auto report = ReadJson(files[0]);
    EXPECT_EQ(report["kind"], "unhandled");
    EXPECT_EQ(report["exception"]["message"], "nobody awaited me");
    ASSERT_EQ(report["attachments"].size(), 1u);
    EXPECT_EQ(report["attachments"][0]["text"], "recent lines");
}

TEST(CrashReporting, WithoutAReporterEverythingIsANoOp) {
    CrashReporting::SetCurrent(nullptr);
    EXPECT_FALSE(CrashReporting::IsInstalled());
    // Even with nothing installed, Current gives an object that can be called, so callers need no
    // check of their own. The id then arrives as a completed task without a value.
    CrashReporting::Current().ReportHandledError(Failure("x"), nullptr, {});
    auto id = CrashReporting::Current().GetInstallationIdAsync();
    ASSERT_TRUE(id.IsCompletedSuccessfully());
    EXPECT_FALSE(id.Result().has_value());
}

TEST(FatalSignalHandler, AFatalSignalWritesAMinimalReportAndStillEndsTheProcess) {
    Testing::TempFolder folder;
    const auto reports = folder.Path() / "reports";
    const std::string id = Uuid::NewV4();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore); // the default action would dump core
        // Installed in the child only, so the test process keeps its own signal handling.
        FatalSignalHandler::Install(reports.string(), id);
        std::raise(SIGSEGV);
        _exit(0); // not reached: the signal ends the child
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Holds only if a signal ended the child. A handler that wrote its report and then exited
    // normally would fail here and hide the crash from the parent.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    const auto files = FilesIn(reports);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0].filename().string().starts_with("crash-"));
    const auto report = ReadJson(files[0]);
    EXPECT_EQ(report["kind"], "fatal-signal");
    EXPECT_EQ(report["signal"], SIGSEGV);
    EXPECT_EQ(report["signalName"], "SIGSEGV");
    EXPECT_EQ(report["installationId"], id);
    EXPECT_GT(report["unixTime"].get<long long>(), 1'600'000'000LL);
    EXPECT_FALSE(report.contains("recentLog")) << "no log was handed over";
}

// The report of a crash read back from a child that crashed after being told `log`.
Json CrashWithRecentLog(const std::vector<std::string>& logs) {
    Testing::TempFolder folder;
    const auto reports = folder.Path() / "reports";
    const pid_t child = fork();
    if (child == 0) {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        FatalSignalHandler::Install(reports.string(), "id");
        // Each call replaces the log before it, so only the last one is expected in the report.
        for (const auto& log : logs) FatalSignalHandler::SetRecentLog(log);
        std::raise(SIGABRT);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const auto files = FilesIn(reports);
    // Anything but exactly one report gives a JSON null, which callers detect with is_object()
    // before they read fields.
    return files.size() == 1 ? ReadJson(files[0]) : Json();
}

TEST(FatalSignalHandler, TheReportCarriesTheLatestLogLinesEscaped) {
    // Holds quotes, line breaks and a tab, none of which may stand bare in a JSON string. Equality
    // after parsing shows that the escaping loses nothing.
    const std::string log = "[Log]: level \"1.2\" started \n at\n[Warning]: a tab\there";
    const auto report = CrashWithRecentLog({"[Log]: older", log});
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["recentLog"], log);
    EXPECT_EQ(report["signalName"], "SIGABRT");
}

TEST(FatalSignalHandler, ALongLogKeepsItsEnd) {
    // With the 15 characters added below, the log is 40015 long, more than the report keeps. The
    // cut falls at the front, because the lines just before a crash tell the most.
    std::string log(40'000, 'a');
    log += "\"the last line\"";
    const auto report = CrashWithRecentLog({log});
    ASSERT_TRUE(report.is_object()) << "the report is no valid JSON";
    const std::string kept = report["recentLog"];
    EXPECT_LT(kept.size(), log.size());
    // The quotes at the very end need escaping too, so this also shows that shortening the log
    // leaves the escaped text whole.
    EXPECT_TRUE(kept.ends_with("\"the last line\"")) << kept.substr(kept.size() - 40);
}

} // namespace
} // namespace Engine
