// Feeds arbitrary text to the remote configuration as a fetched document and as the
// cache found at start. A document is read or refused with a reason; a read one is
// cached as its text form, which must read back to the same values and serve the next
// start. A cache that is no document must be moved aside with its bytes kept, never
// deleted, and leave the defaults serving. A crash, an escaping exception or a broken
// promise of these is a finding.
#include "Engine/Core/Log.h"
#include "Engine/Services/RemoteConfigService.h"
#include "Engine/Services/RemoteConfiguration.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Engine::ConfigOrigin;
using Engine::RemoteConfigService;
using Engine::RemoteConfiguration;

// The keys the game reads, and a few that a document may well use for other types.
const char* const Keys[] = {"Cinematic.CanSkipIntro",           "PyxButton.Enabled",
                            "RateUs.RateLimitInHours",          "RateUs.LevelsToShowRateUsDialog3",
                            "Analytics.ConversionLevelsToTrack", "BetaTesters.MinLevelToEnableBeta",
                            "BetaTesters.ApiEndpoint",          "",
                            "a",                                "0"};

fs::path& Folder() {
    static fs::path folder;
    return folder;
}

fs::path CachePath() { return Folder() / RemoteConfigService::CacheFileName; }

void RemoveFolder() {
    std::error_code ignored;
    if (!Folder().empty()) fs::remove_all(Folder(), ignored);
}

void Require(bool condition) {
    if (!condition) std::abort();
}

// Every reader of every key gives the same answer on both.
void RequireSameValues(const RemoteConfiguration& one, const RemoteConfiguration& other) {
    Require(one.AssignmentId() == other.AssignmentId());
    Require(one.EnvironmentId() == other.EnvironmentId());
    Require(one.Count() == other.Count());
    for (const char* key : Keys) {
        Require(one.HasKey(key) == other.HasKey(key));
        Require(one.GetBool(key, false) == other.GetBool(key, false));
        Require(one.GetBool(key, true) == other.GetBool(key, true));
        Require(one.GetInt(key, -7) == other.GetInt(key, -7));
        Require(one.GetString(key, "\x01") == other.GetString(key, "\x01"));
    }
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    Require(static_cast<bool>(file.flush()));
}

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Everything in the folder but the cache: the broken caches moved aside.
std::vector<fs::path> Backups() {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(Folder()))
        if (entry.path() != CachePath()) found.push_back(entry.path());
    return found;
}

void Clear() {
    for (const auto& entry : fs::directory_iterator(Folder())) fs::remove_all(entry.path());
}

// The service started with text as its cache.
void StartWithCache(const std::string& text, const std::optional<RemoteConfiguration>& document) {
    Clear();
    WriteFile(CachePath(), text);
    const RemoteConfigService service(CachePath(), nullptr);
    const bool usable = document && text.size() <= RemoteConfigService::MaxDocumentBytes;
    if (usable) {
        Require(service.Origin() == ConfigOrigin::Cached);
        RequireSameValues(service.Config(), *document);
        Require(fs::exists(CachePath()));
        Require(Backups().empty());
        return;
    }
    Require(service.Origin() == ConfigOrigin::Default);
    RequireSameValues(service.Config(), RemoteConfiguration());
    Require(!fs::exists(fs::symlink_status(CachePath())));
    const auto backups = Backups();
    Require(backups.size() == 1);
    Require(backups[0].filename().string().starts_with(std::string(RemoteConfigService::CacheFileName) + ".broken-"));
    Require(ReadFile(backups[0]) == text);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetConsoleEnabled(false);
    std::string pattern = (fs::temp_directory_path() / "hollowpine-remote-config-fuzz-XXXXXX").string();
    Require(::mkdtemp(pattern.data()) != nullptr);
    Folder() = pattern;
    std::atexit(RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string reason;
    const auto document = RemoteConfiguration::Parse(text, &reason);
    Require(document.has_value() || !reason.empty());

    if (document) {
        // What a fetch writes to the cache reads back as the same document, and is stable.
        const auto cached = document->ToText();
        const auto again = RemoteConfiguration::Parse(cached, &reason);
        Require(again.has_value());
        RequireSameValues(*again, *document);
        Require(again->ToText() == cached);
        StartWithCache(cached, document);
    }
    // The same bytes found as the cache, as a damaged or foreign file would be.
    StartWithCache(text, document);
    return 0;
}
