#pragma once
// The remote-configuration service: a JSON document (see RemoteConfiguration) fetched
// over HTTP from a configured address, the last good one cached in the data folder.
// Without an address, or when a fetch fails, the cached document (or none: every
// reader's default) keeps serving. A cache that cannot be read or is no document (too
// large, nested too deep, not JSON) is moved aside as "<name>.broken-YYYYmmdd-HHMMSS"
// with a warning, and the defaults serve. Every fetch ends with one FetchCompleted
// notification on the main thread, carrying where the configuration now comes from.
// Main thread only.
#include "Engine/Reactive/Observable.h"
#include "Engine/Reactive/Subject.h"
#include "Engine/Services/EventProperties.h"
#include "Engine/Services/HttpClient.h"
#include "Engine/Services/RemoteConfiguration.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

enum class ConfigOrigin { Default, Cached, Remote };
[[nodiscard]] const char* ToString(ConfigOrigin origin);

struct ConfigResponse {
    ConfigOrigin requestOrigin = ConfigOrigin::Default;
    // Whether this fetch brought a new document.
    bool fetched = false;
};

class RemoteConfigService {
public:
    static constexpr const char* CacheFileName = "remote-config.json";
    static constexpr std::size_t MaxDocumentBytes = 1u << 20;

    // cacheFile may be empty (nothing cached); without an http client fetches use no network.
    RemoteConfigService(std::filesystem::path cacheFile, std::shared_ptr<HttpClient> http);
    ~RemoteConfigService();
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    // Where documents are fetched from (http or https); empty means never.
    void SetUrl(std::string url) { url_ = std::move(url); }
    [[nodiscard]] const std::string& Url() const { return url_; }
    void SetCustomUserId(std::string id) { userId_ = std::move(id); }
    void SetEnvironmentId(std::string id) { environmentId_ = std::move(id); }
    [[nodiscard]] const std::string& EnvironmentId() const { return environmentId_; }
    void SetTimeoutSeconds(long seconds) { timeoutSeconds_ = seconds; }

    // Fetches once; the attributes travel as query parameters. Completes through FetchCompleted.
    void FetchConfigs(const EventProperties& userAttributes, const EventProperties& appAttributes);
    [[nodiscard]] Observable<ConfigResponse> FetchCompleted() const { return fetchCompleted_.AsObservable(); }
    // Whether a fetch is under way.
    [[nodiscard]] bool IsFetching() const { return fetching_; }

    [[nodiscard]] const RemoteConfiguration& Config() const { return config_; }
    [[nodiscard]] ConfigOrigin Origin() const { return origin_; }

    // The address of one fetch: url with userId, environmentId and the attributes appended.
    [[nodiscard]] std::string RequestUrl(const EventProperties& userAttributes,
                                         const EventProperties& appAttributes) const;

    // The service the game uses; one without cache or address until one is installed.
    [[nodiscard]] static RemoteConfigService& Current();
    static void SetCurrent(std::shared_ptr<RemoteConfigService> service);

private:
    void LoadCache();
    void MoveCacheAside(const std::string& reason);
    void Complete(bool fetched);
    void OnResponse(const HttpResponse& response);
    void SaveCache(const std::string& text);

    std::filesystem::path cacheFile_;
    std::shared_ptr<HttpClient> http_;
    std::string url_;
    std::string userId_;
    std::string environmentId_;
    long timeoutSeconds_ = 15;
    RemoteConfiguration config_;
    ConfigOrigin origin_ = ConfigOrigin::Default;
    Subject<ConfigResponse> fetchCompleted_;
    bool fetching_ = false;
    // Callbacks posted to the main thread check this before touching the service.
    std::shared_ptr<RemoteConfigService*> self_;
};

} // namespace Engine
