#pragma once
// The game's remote tuning values, grouped by area. Each property is created on
// first use with the cached or default value and reloaded by UpdateValuesFromConfig.
#include "Engine/Reactive/ReactiveProperty.h"
#include "Multiplication/Configuration/RemoteConfigProperty.h"

#include <string>
#include <string_view>
#include <vector>

namespace Hollowpine::Multiplication::Configuration {

class AppConfig {
public:
    // Every property, in the order: rating (rate limit, level table), PyxButton,
    // Cinematic, Analytics, BetaClub (minimum level, endpoint).
    static void UpdateValuesFromConfig(Engine::EventProperties& changes);

    class PyxButton {
    public:
        [[nodiscard]] static RemoteConfigBooleanProperty& Enabled();
        static void UpdateValuesFromConfig(Engine::EventProperties& changes);
    };

    class Cinematic {
    public:
        [[nodiscard]] static RemoteConfigBooleanProperty& CanSkipIntro();
        static void UpdateValuesFromConfig(Engine::EventProperties& changes);
    };

    class Analytics {
    public:
        [[nodiscard]] static RemoteConfigStringProperty& ConversionLevelsToTrackAsString();
        // The string split at every ", ", rebuilt on every change.
        [[nodiscard]] static const Engine::ReadOnlyReactiveProperty<std::vector<std::string>>& ConversionLevelsToTrack();
        static void UpdateValuesFromConfig(Engine::EventProperties& changes);
        // Pieces between every ", " (no other trimming; empty pieces kept).
        [[nodiscard]] static std::vector<std::string> SplitLevels(std::string_view text);
    };

    class BetaClub {
    public:
        static constexpr int NotEnaledBetaMinLevelValue = 1200;
        [[nodiscard]] static RemoteConfigIntProperty& MinLevelToEnableBeta();
        [[nodiscard]] static RemoteConfigStringProperty& ApiServiceUrl();
        // The build's beta-testers address (HP_BETA_TESTERS_API_URL); empty by default,
        // so nothing is sent until one is configured.
        [[nodiscard]] static std::string DefaultApiServiceUrl();
        static void UpdateValuesFromConfig(Engine::EventProperties& changes);
    };
};

} // namespace Hollowpine::Multiplication::Configuration
