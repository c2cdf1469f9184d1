#pragma once
// The crash reporter of the desktop game: every report is a JSON file of its own in
// a reports folder of the data folder (never overwriting another), carrying the
// installation id, the error, its properties and attachments, and the latest events
// of the event channel as breadcrumbs. Nothing leaves the machine.
// Main thread only, except that reports may be written from any thread.
#include "Engine/Services/ICrashReporter.h"

#include <chrono>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>

namespace Engine {

class IPreferenceStore;

class CrashReporter final : public ICrashReporter {
public:
    static constexpr const char* FolderName = "reports";
    // How many of the latest events a report carries.
    static constexpr std::size_t BreadcrumbLimit = 50;

    struct Breadcrumb {
        std::string time;
        std::string name;
        EventProperties properties;
    };

    // Reports go to reportsFolder (created when needed); the installation id is read
    // from, or created in, store.
    CrashReporter(std::filesystem::path reportsFolder, IPreferenceStore& store);

    void TrackEvent(const std::string& name, const EventProperties& properties) override;
    void ReportHandledError(const std::exception_ptr& error, const EventProperties* properties,
                            const std::vector<ErrorAttachment>& attachments) override;
    void ReportUnhandledError(const std::exception_ptr& error) override;
    void SetAttachmentHandler(AttachmentHandler handler) override;
    [[nodiscard]] Task<std::optional<std::string>> GetInstallationIdAsync() override;

    [[nodiscard]] const std::string& InstallationId() const { return installationId_; }
    [[nodiscard]] const std::filesystem::path& ReportsFolder() const { return folder_; }
    [[nodiscard]] std::vector<Breadcrumb> Breadcrumbs() const;
    // The path of the last report written (empty when none was, or it could not be written).
    [[nodiscard]] std::filesystem::path LastReportPath() const;

private:
    void Write(const char* kind, const std::exception_ptr& error, const EventProperties* properties,
               const std::vector<ErrorAttachment>& attachments);

    std::filesystem::path folder_;
    std::string installationId_;
    AttachmentHandler attachmentHandler_;
    std::deque<Breadcrumb> breadcrumbs_;
    mutable std::mutex mutex_;
    std::filesystem::path lastReport_;
    unsigned sequence_ = 0;
};

} // namespace Engine
