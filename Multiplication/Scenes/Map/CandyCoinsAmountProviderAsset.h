#pragma once
// Decides what a candy pays: the section's amount the first time an action is
// completed, 1 coin for an action at or below the furthest one already rewarded.
#include "Engine/Core/Asset.h"
#include "Infrastructure/Settings/SettingsIntegerVariable.h"
#include "Infrastructure/Variables/GlobalIntegerVariable.h"
#include "Multiplication/Scenes/Map/CoinsAmountPerSectionMapAsset.h"

#include <memory>

namespace Hollowpine::Multiplication::Scenes::Map {

class CandyCoinsAmountProviderAsset : public Engine::Asset {
public:
    // Editor fields.
    std::shared_ptr<CoinsAmountPerSectionMapAsset> coinsAmountMap;
    std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> currentSectionIndex;
    std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> currentLevelIndex;
    // The action runner's position, one ahead of the configuration's action index.
    std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> currentActionIndex;
    // The code of the furthest action already rewarded (persisted).
    std::shared_ptr<Infrastructure::Settings::SettingsIntegerVariable> latestActionIndexCode;

    [[nodiscard]] int CurrentSectionId() const { return currentSectionIndex->Value() + 1; }
    [[nodiscard]] int CurrentLevelId() const { return currentLevelIndex->Value() + 1; }
    [[nodiscard]] int CurrentActionId() const { return currentActionIndex->Value() - 1; }
    // Section id x 100 + level id x 10 + action id.
    [[nodiscard]] int CurrentActionIndexCode() const {
        return CurrentSectionId() * 100 + CurrentLevelId() * 10 + CurrentActionId();
    }

    [[nodiscard]] int GetCoinsAmount();
    // Remembers the running action as rewarded when it lies beyond the furthest one.
    void OnCoinsWithdraw();
};

} // namespace Hollowpine::Multiplication::Scenes::Map
