/*
 * Holds one configuration document, loaded from the cache file by the constructor and replaced
 * when a fetch succeeds. FetchConfigs sends the request, OnResponse parses and caches the body,
 * and Complete ends the fetch with a notification; fetching_ stays set from the first to the last,
 * so one fetch runs at a time. Callbacks reach the service through a weak handle to self_, which
 * lets them arrive after it is gone. A failed fetch leaves config_ and origin_ untouched.
 */
#include "Engine/Services/RemoteConfigService.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Storage/BrokenFileBackup.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace Engine {
namespace {

// A function-local static is built at first use, so callers don't depend on the initialisation
// order of other source files.
std::shared_ptr<RemoteConfigService>& Installed() {
    static std::shared_ptr<RemoteConfigService> service;
    return service;
}

// Appends one escaped pair. The first takes '?' unless the address already has a query: "c"
// becomes "c?userId=7", while "c?v=1" becomes "c?v=1&userId=7". Later pairs take '&'.
void AppendQuery(std::string& url, bool& first, const std::string& name, const std::string& value) {
    url += first ? (url.find('?') == std::string::npos ? '?' : '&') : '&';
    first = false;
    url += HttpClient::Escape(name);
    url += '=';
    url += HttpClient::Escape(value);
}

namespace fs = std::filesystem;

// The cache's bytes in text; otherwise why they cannot serve. A document larger than
// any fetch may bring is not one the game wrote, so reading stops there.
std::string ReadCache(const fs::path& path, std::string& text) {
    std::error_code error;
    const auto status = fs::status(path, error);
    // A missing target passes this test and is refused by the next one; that happens for a
    // dangling link, which LoadCache counts as present.
    if (error && status.type() != fs::file_type::not_found) return "it cannot be examined (" + error.message() + ")";
    if (!fs::is_regular_file(status)) return "it is not a file";
    std::ifstream file(path, std::ios::binary);
    if (!file) return "it cannot be opened (" + std::string(std::strerror(errno)) + ")";
    // One byte more than allowed tells a full document from an oversized one: 1048576 bytes fit
    // and pass, while a longer file fills all 1048577 and is refused below.
    text.resize(RemoteConfigService::MaxDocumentBytes + 1);
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the end and fail bits, which is the normal case, so only
    // the bad bit counts as an error.
    if (file.bad()) return "it cannot be read";
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > RemoteConfigService::MaxDocumentBytes) return "it is larger than a fetched document may be";
    return {};
}

} // namespace

const char* ToString(ConfigOrigin origin) {
    switch (origin) {
    case ConfigOrigin::Default: return "Default";
    case ConfigOrigin::Cached: return "Cached";
    case ConfigOrigin::Remote: return "Remote";
    }
    return "Default";
}

RemoteConfigService::RemoteConfigService(std::filesystem::path cacheFile, std::shared_ptr<HttpClient> http)
    : cacheFile_(std::move(cacheFile)), http_(std::move(http)), self_(std::make_shared<RemoteConfigService*>(this)) {
    LoadCache();
}

// A callback that locks the handle finds null in it once the service is destroyed, which is why
// callbacks test both the handle and the pointer inside.
RemoteConfigService::~RemoteConfigService() { *self_ = nullptr; }

void RemoteConfigService::LoadCache() {
    if (cacheFile_.empty()) return;
    std::error_code error;
    if (!fs::exists(fs::symlink_status(cacheFile_, error))) return; // nothing fetched yet
    std::string text;
    // An empty reason means the text was read. Parse fills the same string when it refuses the
    // text, so the warning names whichever step failed.
    std::string reason = ReadCache(cacheFile_, text);
    if (reason.empty()) {
        if (auto cached = RemoteConfiguration::Parse(text, &reason)) {
            config_ = std::move(*cached);
            origin_ = ConfigOrigin::Cached;
            return;
        }
    }
    MoveCacheAside(reason);
}

void RemoteConfigService::MoveCacheAside(const std::string& reason) {
    // Kept for whoever wants to look at it, and out of the way: left in place it would be
    // refused again at every start, and it could not be replaced if it is a folder.
    const auto moved = BrokenFileBackup::MoveAside(cacheFile_.string());
    const std::string what =
        "[RemoteConfigService]: the cached configuration '" + cacheFile_.string() + "' cannot be used (" + reason + ")";
    if (!moved.moved)
        Log::Warning(what + ", and " + moved.error + "; the defaults serve");
    else
        Log::Warning(what + "; moved it to '" + moved.backupPath + "', the defaults serve");
}

void RemoteConfigService::SaveCache(const std::string& text) {
    if (cacheFile_.empty()) return;
    std::error_code error;
    // A failure here goes unchecked because opening the temporary file then fails too, and that is
    // reported below.
    if (cacheFile_.has_parent_path()) std::filesystem::create_directories(cacheFile_.parent_path(), error);
    // Written beside the cache and renamed over it, so a crash leaves the old or the new one.
    auto temporary = cacheFile_;
    temporary += ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << text;
        // The stream remembers earlier failures, so this one test covers opening, writing and
        // flushing. Returning here leaves the previous cache in place.
        if (!file.flush()) {
            Log::Warning("[RemoteConfigService]: cannot write the configuration cache " + temporary.string());
            return;
        }
    }
    // Owner-only like every file of the data folder, whatever the umask.
    std::filesystem::permissions(temporary, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 error);
    std::filesystem::rename(temporary, cacheFile_, error);
    if (error) Log::Warning("[RemoteConfigService]: cannot replace the configuration cache: " + error.message());
}

std::string RemoteConfigService::RequestUrl(const EventProperties& userAttributes,
                                            const EventProperties& appAttributes) const {
    std::string url = url_;
    bool first = true;
    AppendQuery(url, first, "userId", userId_);
    AppendQuery(url, first, "environmentId", environmentId_);
    // The prefixes keep equal names apart: a level of 3 in both sets travels as user.level=3 and
    // app.level=3.
    for (const auto& [name, value] : userAttributes) AppendQuery(url, first, "user." + name, value);
    for (const auto& [name, value] : appAttributes) AppendQuery(url, first, "app." + name, value);
    return url;
}

void RemoteConfigService::FetchConfigs(const EventProperties& userAttributes, const EventProperties& appAttributes) {
    if (fetching_) return; // the fetch under way answers this one too
    fetching_ = true;
    std::weak_ptr<RemoteConfigService*> weak = self_;
    if (url_.empty() || !http_) {
        // Nothing to ask: the cache or the defaults serve, reported like any fetch.
        PlayerLoop::PostFromAnyThread([weak] {
            if (auto self = weak.lock(); self && *self) (*self)->Complete(false);
        });
        return;
    }
    HttpRequest request;
    request.url = RequestUrl(userAttributes, appAttributes);
    request.headers = {{"Accept", "application/json"}};
    request.timeoutSeconds = timeoutSeconds_;
    request.connectTimeoutSeconds = timeoutSeconds_;
    request.maxBodyBytes = MaxDocumentBytes;
    http_->Send(std::move(request), [weak](HttpResponse response) {
        if (auto self = weak.lock(); self && *self) (*self)->OnResponse(response);
    });
}

void RemoteConfigService::OnResponse(const HttpResponse& response) {
    std::string reason;
    std::optional<RemoteConfiguration> fetched;
    if (response.error != HttpError::None) {
        reason = std::string(ToString(response.error)) + ": " + response.message;
    } else if (!response.Succeeded()) {
        reason = "HTTP status " + std::to_string(response.status);
    } else {
        fetched = RemoteConfiguration::Parse(response.body, &reason);
    }
    // Empty after a transport error, an unsuccessful status or a refused document; the reason says
    // which.
    if (!fetched) {
        Log::Warning("[RemoteConfigService]: the configuration fetch failed (" + reason +
                     "); keeping the " + (origin_ == ConfigOrigin::Default ? "defaults" : "cached values"));
        Complete(false);
        return;
    }
    // Must come before the move below, which empties the fetched document. A cache that can't be
    // written only causes a warning, and the new values serve all the same.
    SaveCache(fetched->ToText());
    config_ = std::move(*fetched);
    origin_ = ConfigOrigin::Remote;
    Complete(true);
}

void RemoteConfigService::Complete(bool fetched) {
    // Cleared before subscribers are told, so one of them may start the next fetch from its
    // handler.
    fetching_ = false;
    ConfigResponse response;
    response.fetched = fetched;
    // A failed fetch after an earlier successful one reports Cached, although origin_ still says
    // Remote: the values are left over from before this fetch.
    response.requestOrigin = fetched ? ConfigOrigin::Remote
                                     : (origin_ == ConfigOrigin::Default ? ConfigOrigin::Default : ConfigOrigin::Cached);
    fetchCompleted_.OnNext(response);
}

RemoteConfigService& RemoteConfigService::Current() {
    auto& service = Installed();
    if (!service) service = std::make_shared<RemoteConfigService>(std::filesystem::path{}, nullptr);
    return *service;
}

void RemoteConfigService::SetCurrent(std::shared_ptr<RemoteConfigService> service) { Installed() = std::move(service); }

} // namespace Engine
