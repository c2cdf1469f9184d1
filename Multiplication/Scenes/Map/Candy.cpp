/*
 * Fixes the coin amount on activation, shows it, and on deactivation pays that same amount before
 * telling the provider that the action was rewarded.
 */
#include "Multiplication/Scenes/Map/Candy.h"

#include "Engine/UI/Text.h"

#include <string>

namespace Hollowpine::Multiplication::Scenes::Map {

void Candy::OnActivate() {
    coinsAmount = coinsAmountProvider->GetCoinsAmount();
    if (auto* label = amountLabel.Get()) label->SetText(std::to_string(coinsAmount) + " \u00D7");
}

void Candy::OnDeactivate() {
    player->AddGold(coinsAmount);
    coinsAmountProvider->OnCoinsWithdraw();
}

} // namespace Hollowpine::Multiplication::Scenes::Map
