/*
 * Decides once, in Start, whether the testers' club section is visible, from the service address,
 * the player's level code and a flag that remembers an earlier yes.
 */
#include "Multiplication/App/BetaClub/BetaTestersProgramLoader.h"

#include "Engine/Core/SceneObject.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/Configuration/AppConfig.h"

namespace Hollowpine::Multiplication::App::BetaClub {

void BetaTestersProgramLoader::Start() {
    using Configuration::AppConfig;
    const bool configured = !AppConfig::BetaClub::ApiServiceUrl().Value().empty();
    // The comparison is strict: with a minimum of 1200, code 1200 is not enough and 1201 is.
    const bool farEnough =
        AppConfig::BetaClub::MinLevelToEnableBeta().Value() < App::Player::GameState::Progress().ActiveLevelCode();
    if (betaTestersWasActivated && configured && farEnough) betaTestersWasActivated->SetValue(true);
    // A flag set earlier is enough without the level check, but not without a service address.
    const bool shown = betaTestersWasActivated && betaTestersWasActivated->Value() && configured;
    if (betaTestersSection) betaTestersSection->SetActive(shown);
}

} // namespace Hollowpine::Multiplication::App::BetaClub
