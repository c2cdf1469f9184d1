/*
 * Brings up a run's services in a fixed order and takes them down from the network side first.
 * Most services sit in their own classes' current-service slots, while the HTTP client and the
 * data folder live here in two function-local statics. Start fills both, and the accessors hand
 * out copies. Stop empties the client but leaves the folder set.
 */
#include "Engine/Services/ServiceHost.h"

#include "Engine/Core/Log.h"
#include "Engine/Services/CrashReporter.h"
#include "Engine/Services/FatalSignalHandler.h"
#include "Engine/Services/HttpClient.h"
#include "Engine/Services/IAnalyticsService.h"
#include "Engine/Services/RemoteConfigService.h"
#include "Engine/Services/SqliteAnalyticsService.h"
#include "Engine/Core/Exceptions.h"

#include <memory>

namespace Engine {
namespace {

std::shared_ptr<HttpClient>& HttpInstance() {
    static std::shared_ptr<HttpClient> http;
    return http;
}

std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

} // namespace

std::string ServiceHost::DefaultRemoteConfigUrl() {
#ifdef HP_REMOTE_CONFIG_URL
    return HP_REMOTE_CONFIG_URL;
#else
    return {};
#endif
}

void ServiceHost::Start(const ServiceHostOptions& options) {
    // Checked before anything is installed, so a null store throws with no service half started.
    if (!options.preferences) throw ArgumentNullException("preferences");
    const auto& folder = options.dataFolder;
    Folder() = folder;

    try {
        Analytics::SetService(SqliteAnalyticsService::Open((folder / SqliteAnalyticsService::FileName).string()));
    } catch (const std::exception& failure) {
        Log::Warning(std::string("[Analytics]: events are not stored in this run: ") + failure.what());
        Analytics::SetService(nullptr);
    }

    // Built before the signal handler, which needs its installation id and writes to the same
    // folder.
    auto reporter = std::make_shared<CrashReporter>(folder / CrashReporter::FolderName, *options.preferences);
    if (options.reportFatalSignals)
        FatalSignalHandler::Install((folder / CrashReporter::FolderName).string(), reporter->InstallationId());
    CrashReporting::SetCurrent(reporter);
    CrashReporting::EnableUnhandledExceptionReporting();

    HttpInstance() = std::make_shared<HttpClient>();
    auto remote = std::make_shared<RemoteConfigService>(folder / RemoteConfigService::CacheFileName, HttpInstance());
    remote->SetUrl(options.remoteConfigUrl.empty() ? DefaultRemoteConfigUrl() : options.remoteConfigUrl);
    RemoteConfigService::SetCurrent(remote);
}

void ServiceHost::Stop() {
    // Goes before the client's reset: this service was built with a share of the client, and a
    // share still held would keep it alive.
    RemoteConfigService::SetCurrent(nullptr);
    HttpInstance().reset(); // joins the worker
    CrashReporting::DisableUnhandledExceptionReporting();
    FatalSignalHandler::Uninstall();
    CrashReporting::SetCurrent(nullptr);
    Analytics::SetService(nullptr);
}

std::filesystem::path ServiceHost::DataFolder() { return Folder(); }

std::shared_ptr<HttpClient> ServiceHost::Http() { return HttpInstance(); }

// Acts on the current service; Start sets the address anew on the one it builds.
void ServiceHost::SetRemoteConfigUrl(const std::string& url) { RemoteConfigService::Current().SetUrl(url); }

} // namespace Engine
