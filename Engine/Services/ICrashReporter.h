#pragma once
// The crash-reporting service: handled and unhandled errors with properties and
// attachments, an event channel kept as breadcrumbs, and the installation id.
#include "Engine/Async/Task.h"
#include "Engine/Services/ErrorAttachment.h"
#include "Engine/Services/EventProperties.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class ICrashReporter {
public:
    using AttachmentHandler = std::function<std::vector<ErrorAttachment>()>;

    virtual ~ICrashReporter() = default;
    // The event channel: the latest events travel with every later report.
    virtual void TrackEvent(const std::string& name, const EventProperties& properties) = 0;
    // A caught error; properties may be null.
    virtual void ReportHandledError(const std::exception_ptr& error, const EventProperties* properties,
                                    const std::vector<ErrorAttachment>& attachments) = 0;
    // An error nobody caught (a failed task that nobody awaited, a terminate).
    // The attachment handler supplies its attachments.
    virtual void ReportUnhandledError(const std::exception_ptr& error) = 0;
    virtual void SetAttachmentHandler(AttachmentHandler handler) = 0;
    // The id of this installation (a UUID), or none when there is none.
    [[nodiscard]] virtual Task<std::optional<std::string>> GetInstallationIdAsync() = 0;
};

// The reporter in use; until one is installed reports go nowhere.
class CrashReporting {
public:
    [[nodiscard]] static ICrashReporter& Current();
    [[nodiscard]] static bool IsInstalled();
    static void SetCurrent(std::shared_ptr<ICrashReporter> reporter);
    // Sends failures of tasks that nobody awaited (and std::terminate) to the current reporter.
    static void EnableUnhandledExceptionReporting();
    static void DisableUnhandledExceptionReporting();
};

// "Type: message" of an exception, with the type's demangled name.
struct ExceptionDescription {
    std::string type;
    std::string message;
    [[nodiscard]] std::string ToString() const { return message.empty() ? type : type + ": " + message; }
};
[[nodiscard]] ExceptionDescription DescribeException(const std::exception_ptr& error);

} // namespace Engine
