/*
 * Writes each reported exception as a JSON file of its own, together with the latest tracked
 * events. TrackEvent fills a bounded queue, and both report methods end in Write, which adds the
 * queue to the report and saves it under a name not used before. One mutex guards the queue, the
 * attachment handler, the file sequence and the last path, because events and errors may come from
 * different threads.
 */
#include "Engine/Services/CrashReporter.h"

#include "Engine/Core/Log.h"
#include "Engine/Services/InstallationId.h"
#include "Engine/Services/UtcClock.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {
namespace {

using Json = nlohmann::ordered_json;

// Writes text to a file that did not exist: written under a temporary name, then
// linked to its final name, which fails rather than replace an existing report.
bool WriteNewFile(const std::filesystem::path& path, const std::string& text) {
    auto temporary = path;
    temporary += ".tmp";
    // O_EXCL makes a leftover temporary file an error instead of overwriting it; the caller then
    // moves on to another name.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t written = 0;
    while (written < text.size()) {
        const auto n = ::write(fd, text.data() + written, text.size() - written);
        // A signal may interrupt the write before any byte is taken, so it is repeated; a partial
        // write continues from written.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    // Flushed to disk before the link, so the final name appears only for a complete report.
    const bool complete = written == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    const bool linked = complete && ::link(temporary.c_str(), path.c_str()) == 0;
    ::unlink(temporary.c_str());
    return linked;
}

// The reports folder and its parents are owner-only (0700) whatever the umask: reports
// carry the player's log, and nobody else may plant files among them.
void CreateOwnerOnlyFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // Ends the recursion at the root, whose parent is itself.
    if (!folder.has_parent_path() || folder.parent_path() == folder) return;
    // Only missing parents are made here; those that exist keep their mode.
    if (!std::filesystem::exists(folder.parent_path(), error)) CreateOwnerOnlyFolder(folder.parent_path());
    ::mkdir(folder.c_str(), 0700);
    // The mode is checked and changed through one descriptor, so both act on the same directory.
    // O_NOFOLLOW refuses a symbolic link in the folder's place.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && (info.st_mode & 07777) != 0700) ::fchmod(fd, 0700);
    ::close(fd);
}

std::string FileStamp(UtcClock::TimePoint now) {
    // "2024-03-05T14:07:09.123Z" -> "20240305-140709-123"
    auto text = UtcClock::FormatIso8601(now);
    std::string stamp;
    for (char c : text) {
        if (c >= '0' && c <= '9') stamp += c;
        // The dash is added together with the 8th digit, making 9 characters; six more digits make
        // 15 and bring the second dash. The length has then moved on, so the separators that
        // follow add nothing.
        if (stamp.size() == 8 || stamp.size() == 15) stamp += '-';
    }
    return stamp;
}

} // namespace

CrashReporter::CrashReporter(std::filesystem::path reportsFolder, IPreferenceStore& store)
    : folder_(std::move(reportsFolder)), installationId_(InstallationId::LoadOrCreate(store)) {
    // Made now, before the fatal-signal handler may write into it.
    CreateOwnerOnlyFolder(folder_);
}

void CrashReporter::TrackEvent(const std::string& name, const EventProperties& properties) {
    std::lock_guard lock(mutex_);
    // At the limit the oldest event makes room, so a report shows the latest ones.
    if (breadcrumbs_.size() == BreadcrumbLimit) breadcrumbs_.pop_front();
    breadcrumbs_.push_back({UtcClock::FormatIso8601(UtcClock::Now()), name, properties});
}

void CrashReporter::ReportHandledError(const std::exception_ptr& error, const EventProperties* properties,
                                       const std::vector<ErrorAttachment>& attachments) {
    Write("handled", error, properties, attachments);
}

void CrashReporter::ReportUnhandledError(const std::exception_ptr& error) {
    AttachmentHandler handler;
    {
        std::lock_guard lock(mutex_);
        // Copied under the lock but called outside it, so that the handler can itself use methods
        // that take the mutex, such as TrackEvent.
        handler = attachmentHandler_;
    }
    std::vector<ErrorAttachment> attachments;
    if (handler) {
        try {
            attachments = handler();
        } catch (...) {
            // A failing handler must not lose the report itself.
        }
    }
    Write("unhandled", error, nullptr, attachments);
}

void CrashReporter::SetAttachmentHandler(AttachmentHandler handler) {
    std::lock_guard lock(mutex_);
    attachmentHandler_ = std::move(handler);
}

Task<std::optional<std::string>> CrashReporter::GetInstallationIdAsync() {
    co_return std::optional<std::string>(installationId_);
}

std::vector<CrashReporter::Breadcrumb> CrashReporter::Breadcrumbs() const {
    std::lock_guard lock(mutex_);
    return {breadcrumbs_.begin(), breadcrumbs_.end()};
}

std::filesystem::path CrashReporter::LastReportPath() const {
    std::lock_guard lock(mutex_);
    return lastReport_;
}

void CrashReporter::Write(const char* kind, const std::exception_ptr& error, const EventProperties* properties,
                          const std::vector<ErrorAttachment>& attachments) {
    // One time serves both the report's text and its file name, so the two match.
    const auto now = UtcClock::Now();
    const auto description = DescribeException(error);
    Json report = Json::object();
    report["kind"] = kind;
    report["time"] = UtcClock::FormatIso8601(now);
    report["installationId"] = installationId_;
    report["exception"] = {{"type", description.type}, {"message", description.message}};
    report["properties"] = properties ? properties->ToJson() : Json(nullptr);
    auto attached = Json::array();
    for (const auto& attachment : attachments)
        attached.push_back({{"fileName", attachment.fileName}, {"text", attachment.text}});
    report["attachments"] = std::move(attached);

    // Taken once the exception and attachments are in the report, then held until the file is
    // written; TrackEvent on other threads waits that long.
    std::lock_guard lock(mutex_);
    auto crumbs = Json::array();
    for (const auto& crumb : breadcrumbs_)
        crumbs.push_back({{"time", crumb.time}, {"name", crumb.name}, {"properties", crumb.properties.ToJson()}});
    report["breadcrumbs"] = std::move(crumbs);
    // Invalid UTF-8 in a message or attachment is replaced, where the default handler would throw
    // and lose the report.
    const auto text = report.dump(2, ' ', false, Json::error_handler_t::replace);

    std::error_code ignored;
    // Repeated here because the folder may have been removed since construction.
    CreateOwnerOnlyFolder(folder_);
    const auto stamp = FileStamp(now);
    // The sequence number grows with each attempt, so a taken name leads to a new one. With
    // process 4242 and number 7 the name is report-20240305-140709-123-4242-7.json.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        char name[96];
        std::snprintf(name, sizeof name, "report-%s-%d-%u.json", stamp.c_str(), static_cast<int>(::getpid()),
                      sequence_++);
        const auto path = folder_ / name;
        if (std::filesystem::exists(path, ignored)) continue;
        if (WriteNewFile(path, text)) {
            lastReport_ = path;
            return;
        }
        if (errno != EEXIST) break;
    }
    // Cleared so that LastReportPath does not offer an earlier report as the result of this failed
    // one.
    lastReport_.clear();
    // Not through the log: a report is often written while the log is being handled.
    std::fprintf(stderr, "[CrashReporter]: cannot write a report to %s: %s\n", folder_.c_str(), std::strerror(errno));
}

} // namespace Engine
