// The recent-log store and the ways a caught error reaches the crash reporter.
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Log.h"
#include "Engine/Services/ICrashReporter.h"
#include "Multiplication/Diagnostics/EnableErrorAttachments.h"
#include "Multiplication/Diagnostics/Exceptions.h"
#include "Multiplication/Diagnostics/LogStorage.h"

#include <gtest/gtest.h>
#include <optional>

namespace Hollowpine::Tests {
namespace {

using Multiplication::Diagnostics::EnableErrorAttachments;
using Multiplication::Diagnostics::Exceptions;
using Multiplication::Diagnostics::LogStorage;

// Keeps what a handled-error report carried as plain values, so a test can look at it after the
// call has returned. The properties pointer is copied into an optional: null becomes nullopt,
// which stays distinct from an empty set, and no record points back into the caller's temporaries.
class ReportRecorder final : public Engine::ICrashReporter {
public:
    struct Report {
        std::string description;
        std::optional<Engine::EventProperties> properties;
        std::vector<Engine::ErrorAttachment> attachments;
    };
    void TrackEvent(const std::string&, const Engine::EventProperties&) override {}
    void ReportHandledError(const std::exception_ptr& error, const Engine::EventProperties* properties,
                            const std::vector<Engine::ErrorAttachment>& attachments) override {
        reports.push_back({Engine::DescribeException(error).ToString(),
                           properties ? std::optional(*properties) : std::nullopt, attachments});
    }
    void ReportUnhandledError(const std::exception_ptr&) override {}
    // The handler is kept, not called, so a test can take the crash reporter's part and invoke it
    // at a moment of its choosing, after more lines have been logged.
    void SetAttachmentHandler(AttachmentHandler handler) override { attachmentHandler = std::move(handler); }
    Engine::Task<std::optional<std::string>> GetInstallationIdAsync() override { co_return std::nullopt; }

    std::vector<Report> reports;
    AttachmentHandler attachmentHandler;
};

class DiagnosticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log store and the current reporter are static, so what an earlier test left there
        // would leak in. The recorder has to be installed before a test reports an error or
        // registers the attachment handler.
        LogStorage::Reset();
        Engine::CrashReporting::SetCurrent(reporter);
        Engine::Log::SetConsoleEnabled(false);
    }
    void TearDown() override {
        LogStorage::Reset();
        // Static state outlives the fixture, so the recorder is taken out again and later tests do
        // not report into it.
        Engine::CrashReporting::SetCurrent(nullptr);
        Engine::Log::SetConsoleEnabled(true);
    }
    // Shared with the crash-reporting service while the test keeps its own handle for reading.
    // googletest builds a new fixture for each test, so the report list starts empty.
    std::shared_ptr<ReportRecorder> reporter = std::make_shared<ReportRecorder>();
};

TEST_F(DiagnosticsTest, OnlyLinesAfterStartAreKeptAndTheLast20Survive) {
    Engine::Log::Information("before the first scene");
    LogStorage::InitializeOnLoad();
    LogStorage::InitializeOnLoad(); // a second call must not double every line
    for (int i = 1; i <= 30; ++i)
        Engine::Log::Information("line " + std::to_string(i));
    const auto kept = LogStorage::LatestLogMessages();
    ASSERT_EQ(kept.size(), LogStorage::StorageLimit);
    // rfind with position 0 is a starts-with test. The rest of the entry is the stack trace, which
    // is not fixed, so it is left out of the comparison.
    EXPECT_EQ(kept.front().rfind("[Log]: line 11 \n ", 0), 0u) << kept.front();
    EXPECT_EQ(kept.back().rfind("[Log]: line 30 \n ", 0), 0u) << kept.back();

    const auto attachment = LogStorage::CreateErrorAttachmentLogs();
    EXPECT_EQ(attachment.fileName, "");
    // The attachment text is the entries joined by a newline, oldest first, with none at the end.
    // An empty string marks the first round here, which works because an entry begins with its
    // bracketed type and so is not empty.
    std::string joined;
    for (const auto& entry : kept)
        joined += (joined.empty() ? "" : "\n") + entry;
    EXPECT_EQ(attachment.text, joined);
}

TEST_F(DiagnosticsTest, AnEntryIsTypeInBracketsMessageBlankLineBreakBlankAndStackTrace) {
    // Calling HandleLog directly supplies a known stack trace, so the whole entry can be compared
    // and not just its start.
    LogStorage::HandleLog("low battery", "at Game.Update()", Engine::LogType::Warning);
    EXPECT_EQ(LogStorage::LatestLogMessages().at(0), "[Warning]: low battery \n at Game.Update()");
}

TEST_F(DiagnosticsTest, AReportWithPropertiesCarriesTheRecentLinesAndOneWithoutCarriesNone) {
    // With an empty stack trace the entry still ends in the line break and the blank before it,
    // hence the tail " \n " expected below.
    LogStorage::HandleLog("tapped start", "", Engine::LogType::Log);
    const auto error = std::make_exception_ptr(Engine::InvalidOperationException("stage missing"));
    Exceptions::Report(error, Engine::EventProperties{{"stage", "Photo"}});
    // Leaving out the properties is what drops the recent lines too: the recorder sees a null
    // pointer and an empty attachment list.
    Exceptions::Report(error);
    ASSERT_EQ(reporter->reports.size(), 2u);
    const auto& withProperties = reporter->reports[0];
    ASSERT_TRUE(withProperties.properties.has_value());
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(*withProperties.properties, (Engine::EventProperties{{"stage", "Photo"}}));
    ASSERT_EQ(withProperties.attachments.size(), 1u);
    EXPECT_EQ(withProperties.attachments[0].text, "[Log]: tapped start \n ");
    EXPECT_NE(withProperties.description.find("stage missing"), std::string::npos);
    const auto& bare = reporter->reports[1];
    EXPECT_FALSE(bare.properties.has_value());
    EXPECT_TRUE(bare.attachments.empty());
}

TEST_F(DiagnosticsTest, EveryReportLogsWhatWasReported) {
    std::vector<std::string> lines;
    const auto listener =
        Engine::Log::AddListener([&lines](const Engine::LogLine& line) { lines.push_back(line.message); });
    const auto error = std::make_exception_ptr(Engine::FormatException("bad text"));
    Exceptions::Report(error, Engine::EventProperties{{"key", "Statistics"}});
    Exceptions::Report(error);
    // Removed before the first ASSERT, which would leave the function early, because the listener
    // holds a reference to the local vector.
    Engine::Log::RemoveListener(listener);
    ASSERT_EQ(lines.size(), 2u);
    // The two forms differ in their opening: with properties the line runs "Properties: ...,
    // Exception: ...", without them "Exception: " follows at once. Checking pieces leaves the
    // layout of the properties themselves free.
    EXPECT_EQ(lines[0].rfind("Report exception. Properties: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("Statistics"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(", Exception: "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("bad text"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1].rfind("Report exception. Exception: ", 0), 0u) << lines[1];
}

TEST_F(DiagnosticsTest, CrashReportsTheReporterSendsByItselfCarryTheRecentLines) {
    // Relies on SetUp having made the recorder the current reporter, since that is where the
    // handler ends up.
    EnableErrorAttachments::InitializeOnLoad();
    ASSERT_TRUE(reporter->attachmentHandler);
    LogStorage::HandleLog("first", "", Engine::LogType::Log);
    LogStorage::HandleLog("second", "", Engine::LogType::Error);
    // Both lines were stored after the handler was registered, so finding them shows that it
    // gathers the log when called and not at registration.
    const auto attachments = reporter->attachmentHandler();
    ASSERT_EQ(attachments.size(), 1u);
    EXPECT_EQ(attachments[0], LogStorage::CreateErrorAttachmentLogs());
    // Each entry ends in " \n " because its trace is empty. The joining newline then gives "[Log]:
    // first \n " + "\n" + "[Error]: second \n ".
    EXPECT_EQ(attachments[0].text, "[Log]: first \n \n[Error]: second \n ");
}

} // namespace
} // namespace Hollowpine::Tests
