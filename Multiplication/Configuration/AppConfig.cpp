/*
 * Keeps the remote tuning values as function-local statics and reloads them area by area into one
 * shared set of changes. An accessor builds its property on the first call and returns the same
 * object afterwards, so references to it stay valid during the run. A property first touched by a
 * reload has just read the configuration, so that reload normally finds nothing new to record.
 */
#include "Multiplication/Configuration/AppConfig.h"

#include "Multiplication/Configuration/RatingConfig.h"

namespace Hollowpine::Multiplication::Configuration {

// Each property tells its subscribers during its own reload, before the next one is read. A
// subscriber to PyxButton.Enabled that looks at a BetaClub value at that moment still sees the old
// one.
void AppConfig::UpdateValuesFromConfig(Engine::EventProperties& changes) {
    RatingConfig::UpdateValuesFromConfig(changes);
    PyxButton::UpdateValuesFromConfig(changes);
    Cinematic::UpdateValuesFromConfig(changes);
    Analytics::UpdateValuesFromConfig(changes);
    BetaClub::UpdateValuesFromConfig(changes);
}

RemoteConfigBooleanProperty& AppConfig::PyxButton::Enabled() {
    static RemoteConfigBooleanProperty property("PyxButton.Enabled", false);
    return property;
}

void AppConfig::PyxButton::UpdateValuesFromConfig(Engine::EventProperties& changes) {
    // A switch from false to true is recorded in changes as "PyxButton_Enabled" = "True"; an
    // unchanged value adds nothing.
    Enabled().RealodValueFormConfig(changes);
}

RemoteConfigBooleanProperty& AppConfig::Cinematic::CanSkipIntro() {
    static RemoteConfigBooleanProperty property("Cinematic.CanSkipIntro", true);
    return property;
}

void AppConfig::Cinematic::UpdateValuesFromConfig(Engine::EventProperties& changes) {
    CanSkipIntro().RealodValueFormConfig(changes);
}

RemoteConfigStringProperty& AppConfig::Analytics::ConversionLevelsToTrackAsString() {
    static RemoteConfigStringProperty property("Analytics.ConversionLevelsToTrack", "1.2, 1.3, 2.1, 2.6");
    return property;
}

const Engine::ReadOnlyReactiveProperty<std::vector<std::string>>& AppConfig::Analytics::ConversionLevelsToTrack() {
    // Run scope: follows the string for the whole run.
    static const Engine::ReadOnlyReactiveProperty<std::vector<std::string>> levels = [] {
        // Declared before the subscription because the callback writes to it. Statics are
        // destroyed in reverse order, so the subscription also goes before the value it updates.
        static Engine::ReactiveProperty<std::vector<std::string>> split(
            SplitLevels(ConversionLevelsToTrackAsString().Value()));
        // Kept static so that the subscription outlives this initialiser, which runs only once.
        static auto subscription = ConversionLevelsToTrackAsString().Subscribe(
            [](const std::string& text) { split.SetValue(SplitLevels(text)); });
        return split.ToReadOnly();
    }();
    return levels;
}

void AppConfig::Analytics::UpdateValuesFromConfig(Engine::EventProperties& changes) {
    ConversionLevelsToTrackAsString().RealodValueFormConfig(changes);
}

// For "1.2, 1.3" the separator is found at 3, giving "1.2"; start becomes 5, nothing more is
// found, and the rest, "1.3", ends the list. Empty text gives one empty piece, never an empty
// list, and "1.2,1.3" without the space stays whole.
std::vector<std::string> AppConfig::Analytics::SplitLevels(std::string_view text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const auto next = text.find(", ", start);
        if (next == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, next - start));
        // Skips the two characters of the separator. After a trailing one, start equals the text's
        // length, which substr accepts and turns into an empty last piece.
        start = next + 2;
    }
}

RemoteConfigIntProperty& AppConfig::BetaClub::MinLevelToEnableBeta() {
    static RemoteConfigIntProperty property("BetaTesters.MinLevelToEnableBeta", NotEnaledBetaMinLevelValue);
    return property;
}

RemoteConfigStringProperty& AppConfig::BetaClub::ApiServiceUrl() {
    static RemoteConfigStringProperty property("BetaTesters.ApiEndpoint", DefaultApiServiceUrl());
    return property;
}

std::string AppConfig::BetaClub::DefaultApiServiceUrl() {
#ifdef HP_BETA_TESTERS_API_URL
    return HP_BETA_TESTERS_API_URL;
#else
    // No address: nothing is sent until a build or the remote configuration sets one.
    return {};
#endif
}

void AppConfig::BetaClub::UpdateValuesFromConfig(Engine::EventProperties& changes) {
    MinLevelToEnableBeta().RealodValueFormConfig(changes);
    ApiServiceUrl().RealodValueFormConfig(changes);
}

} // namespace Hollowpine::Multiplication::Configuration
