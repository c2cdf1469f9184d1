/*
 * Compares the running action's code with the stored mark to choose the payout, and raises that
 * mark on withdrawal.
 */
#include "Multiplication/Scenes/Map/CandyCoinsAmountProviderAsset.h"

namespace Hollowpine::Multiplication::Scenes::Map {

int CandyCoinsAmountProviderAsset::GetCoinsAmount() {
    // With section 2, level 3, action 3 the code is 233: a mark of 233 pays 1, a mark of 232 the
    // section's amount.
    if (latestActionIndexCode->Value() >= CurrentActionIndexCode()) return 1;
    return coinsAmountMap->GetCoinsAmountFor(CurrentSectionId());
}

void CandyCoinsAmountProviderAsset::OnCoinsWithdraw() {
    const int code = CurrentActionIndexCode();
    // The mark only rises, so replaying an earlier action cannot make later ones pay in full
    // again.
    if (latestActionIndexCode->Value() < code) latestActionIndexCode->SetValue(code);
}

} // namespace Hollowpine::Multiplication::Scenes::Map
