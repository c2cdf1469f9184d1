/*
 * Carries the choice of digits between the stored format and two toggles. On activation the stored
 * format switches on its toggle and OK is subscribed; a click on OK then reads the toggles, stores
 * the result and reports it to analytics.
 */
#include "Multiplication/App/UI/NumbersFormat/NumbersFormatSelectionDialog.h"

#include "Engine/UI/Button.h"
#include "Engine/UI/Toggle.h"
#include "Multiplication/Analytics/AppAnalytics.h"
#include "Multiplication/App/Player/GameState.h"

namespace Hollowpine::Multiplication::App::UI::NumbersFormat {

using Player::GameNumbersFormat;
using Player::GameState;

// Only the Eastern toggle is consulted: Normal is also the answer when neither toggle is on or the
// Eastern one is missing.
GameNumbersFormat NumbersFormatSelectionDialog::SelectedOption() const {
    auto* east = eastArabicNumbersOption.Get();
    return east && east->IsOn() ? GameNumbersFormat::EastArabic : GameNumbersFormat::Normal;
}

void NumbersFormatSelectionDialog::OnActivate() {
    const GameNumbersFormat current = GameState::NumbersFormat().Value();
    // Only the matching toggle is switched on; switching off the other is left to their group.
    if (auto* east = eastArabicNumbersOption.Get(); east && current == GameNumbersFormat::EastArabic) east->SetIsOn(true);
    if (auto* normal = normalNumbersOption.Get(); normal && current == GameNumbersFormat::Normal) normal->SetIsOn(true);
    if (auto* ok = okButton.Get())
        ok->OnClickAsObservable().Subscribe([this](const Engine::Unit&) { OkButtonClicked(); }).AddTo(subscriptions);
}

void NumbersFormatSelectionDialog::OkButtonClicked() {
    const GameNumbersFormat chosen = SelectedOption();
    GameState::NumbersFormat().SetValue(chosen);
    Analytics::AppAnalytics::Workflow::NumbersFormatSelected(chosen == GameNumbersFormat::EastArabic ? "EastArabic"
                                                                                                      : "Normal");
}

} // namespace Hollowpine::Multiplication::App::UI::NumbersFormat
