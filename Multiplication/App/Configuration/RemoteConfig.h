#pragma once
// Fetches the remote configuration once per run, from the start-up scene: on its
// first frame it brings every remote property up to the cached configuration, tags
// the service with the installation id and environment, and fetches with the
// player's progress and build as attributes. A configuration that arrives from the
// remote service reloads every property and reports the changes ("RemoteConfigApplied").
#include "Engine/Async/Task.h"
#include "Engine/Core/Component.h"
#include "Engine/Reactive/Disposable.h"
#include "Engine/Services/RemoteConfigService.h"
#include "Multiplication/App/Configuration/RemoteConfigEnvironments.h"

#include <functional>
#include <memory>

namespace Hollowpine::Multiplication::App::Configuration {

class RemoteConfig : public Engine::Component {
public:
    // The active section and level ids (counted from 1).
    struct ActiveLevel {
        int sectionId = 1;
        int levelId = 1;
    };
    // Where the active level is read from (level 1.1 until set).
    static void SetActiveLevelSource(std::function<ActiveLevel()> source);

    // The application attributes of a fetch, in their order.
    [[nodiscard]] static Engine::EventProperties AppAttributes();

    void ApplyRemoteSettings(const Engine::ConfigResponse& configResponse);
    void OnSettingsUpdated();

    // Created on the first frame.
    std::unique_ptr<RemoteConfigEnvironments> environments;

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Task<void> FetchAtStart();
    Engine::Disposable fetchCompleted;
};

} // namespace Hollowpine::Multiplication::App::Configuration
