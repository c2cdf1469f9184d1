#pragma once
// Starts and stops the outside services of a run: the analytics sink, the crash
// reporter (with unhandled-error and fatal-signal reporting), the HTTP client and
// the remote-configuration service, all keeping their files in the data folder.
#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

class HttpClient;
class IPreferenceStore;

struct ServiceHostOptions {
    std::filesystem::path dataFolder;
    // Where the remote configuration comes from; empty: DefaultRemoteConfigUrl().
    std::string remoteConfigUrl;
    // Keeps the installation id; must outlive nothing (it is read at start only).
    IPreferenceStore* preferences = nullptr;
    bool reportFatalSignals = true;
};

class ServiceHost {
public:
    // Installs every service as the current one. A sink that cannot open its file is
    // replaced by none, with a warning; the game always starts.
    static void Start(const ServiceHostOptions& options);
    // Stops the HTTP worker and uninstalls the services and handlers.
    static void Stop();
    // Changes the remote-configuration address before the fetch (the command line's
    // --remote-config-url).
    static void SetRemoteConfigUrl(const std::string& url);
    // The address fixed at build time (HP_REMOTE_CONFIG_URL), empty by default: no fetch.
    [[nodiscard]] static std::string DefaultRemoteConfigUrl();
    // The folder of this run's data (empty before Start).
    [[nodiscard]] static std::filesystem::path DataFolder();
    // The run's HTTP client (empty before Start).
    [[nodiscard]] static std::shared_ptr<HttpClient> Http();
};

} // namespace Engine
