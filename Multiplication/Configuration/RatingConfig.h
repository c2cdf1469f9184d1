#pragma once
// The remote values of the review prompts: the rate limit (kept current, not
// consulted) and the JSON table of levels that ask for a review.
#include "Multiplication/Configuration/RemoteConfigProperty.h"

#include <string>

namespace Hollowpine::Multiplication::Configuration {

class RatingConfig {
public:
    [[nodiscard]] static RemoteConfigIntProperty& RateUsRateLimit();
    [[nodiscard]] static RemoteConfigStringProperty& LevelsToShowRateUsDialogAsString();
    // Rate limit first, then the level table.
    static void UpdateValuesFromConfig(Engine::EventProperties& changes);

    // The serialised default level table of this build's store:
    // {"LevelConfigs":[{"LevelId":"2.1","DialogType":"Native"},...]}.
    [[nodiscard]] static std::string DefaultLevelsToShowRateUsDialogText();
};

} // namespace Hollowpine::Multiplication::Configuration
