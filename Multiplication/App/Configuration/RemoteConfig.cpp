/*
 * Runs the start-up fetch of the remote configuration and turns a remote answer into updated
 * AppConfig values and one analytics event. Start launches FetchAtStart, which waits for the
 * installation id, applies the cached values, prepares the service, subscribes and then fetches.
 * Answers return through ApplyRemoteSettings, which filters by origin before OnSettingsUpdated.
 * The subscription captures this, so it must not outlive the component.
 */
#include "Multiplication/App/Configuration/RemoteConfig.h"

#include "Engine/Core/Log.h"
#include "Engine/Services/ICrashReporter.h"
#include "Infrastructure/Settings/AppBuildSettings.h"
#include "Multiplication/Analytics/AppAnalytics.h"
#include "Multiplication/Configuration/AppConfig.h"

namespace Hollowpine::Multiplication::App::Configuration {
namespace {

std::function<RemoteConfig::ActiveLevel()>& ActiveLevelSource() {
    static std::function<RemoteConfig::ActiveLevel()> source;
    return source;
}

} // namespace

void RemoteConfig::SetActiveLevelSource(std::function<ActiveLevel()> source) {
    ActiveLevelSource() = std::move(source);
}

Engine::EventProperties RemoteConfig::AppAttributes() {
    using Infrastructure::Settings::AppBuildSettings;
    ActiveLevel level;
    if (const auto& source = ActiveLevelSource()) level = source();
    // The level code is section times 100 plus level: section 2, level 3 gives 203. Codes stay
    // distinct while level ids are below 100.
    return Engine::EventProperties{
        {"sectionId", std::to_string(level.sectionId)},
        {"levelId", std::to_string(level.levelId)},
        {"completed_level_code", std::to_string(level.sectionId * 100 + level.levelId)},
        {"build_version_code", std::to_string(AppBuildSettings::Version().VersionCode())},
        {"identifier", AppBuildSettings::ApplicationIdentifier()},
        {"build_type", std::string(Infrastructure::Settings::ToString(AppBuildSettings::Store()))},
    };
}

void RemoteConfig::Start() { FetchAtStart().Forget(); }

// Ends the subscription, so an answer arriving after disabling is not applied; only FetchAtStart
// subscribes.
void RemoteConfig::OnDisable() { fetchCompleted.Dispose(); }

void RemoteConfig::OnDestroy() { fetchCompleted.Dispose(); }

Engine::Task<void> RemoteConfig::FetchAtStart() {
    environments = std::make_unique<RemoteConfigEnvironments>();
    const auto installationId = co_await Engine::CrashReporting::Current().GetInstallationIdAsync();
    // The component may have been destroyed during the wait, so no member may be touched before
    // this check.
    if (!IsAlive()) co_return;

    // Only brings the properties up to the cached configuration; nothing is reported.
    Engine::EventProperties dropped;
    Multiplication::Configuration::AppConfig::UpdateValuesFromConfig(dropped);

    auto& service = Engine::RemoteConfigService::Current();
    service.SetCustomUserId(installationId.value_or(""));
    service.SetEnvironmentId(environments->EnvironmentId());
    fetchCompleted.Dispose();
    // Subscribed before FetchConfigs, so an early answer is not missed.
    fetchCompleted = service.FetchCompleted().Subscribe(
        [this](const Engine::ConfigResponse& response) { ApplyRemoteSettings(response); });

    const auto attributes = AppAttributes();
    // Find's result is dereferenced unchecked, so each key logged below must be one that
    // AppAttributes adds.
    auto value = [&attributes](const char* key) { return *attributes.Find(key); };
    Engine::Log::Information("[RemoteConfig]: Start fetching configs.\nAppAttributes: levelId: " + value("levelId") +
                             ", sectionId: " + value("sectionId") + ", levelCode: " + value("completed_level_code") +
                             ", build_version_code: " + value("build_version_code") + ", build_type: " +
                             value("build_type") + ", identifier: " + value("identifier") + "\nUserAttributes: \n");
    service.FetchConfigs({}, attributes);
}

void RemoteConfig::ApplyRemoteSettings(const Engine::ConfigResponse& configResponse) {
    // Other origins are ignored; cached values were already applied in FetchAtStart.
    if (configResponse.requestOrigin != Engine::ConfigOrigin::Remote) return;
    OnSettingsUpdated();
}

void RemoteConfig::OnSettingsUpdated() {
    const auto& service = Engine::RemoteConfigService::Current();
    const auto& config = service.Config();
    // A document that does not name its environment was served for the one asked for.
    const auto environmentId = config.EnvironmentId().empty() ? service.EnvironmentId() : config.EnvironmentId();
    // This method is public and may run before Start has created the environments, hence the
    // fallback.
    const RemoteConfigEnvironments names = environments ? *environments : RemoteConfigEnvironments();
    // These entries go in before the update, so the event names its configuration even if no value
    // changed.
    Engine::EventProperties changes{
        {"assignmentId", config.AssignmentId()},
        {"environmentId", environmentId},
        {"environmentName", names.GetEnvironmentName(environmentId)},
    };
    Multiplication::Configuration::AppConfig::UpdateValuesFromConfig(changes);
    Analytics::AppAnalytics::RemoteConfig::RemoteConfigApplied(std::move(changes));
}

} // namespace Hollowpine::Multiplication::App::Configuration
