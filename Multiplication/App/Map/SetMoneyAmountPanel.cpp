/*
 * Copies the purse into a text field on activation and, on a click, parses the field back into the
 * purse. Both outcomes of Apply end in Show, so the field returns to the real amount after a
 * refusal as well.
 */
#include "Multiplication/App/Map/SetMoneyAmountPanel.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/InputField.h"

#include <charconv>

namespace Hollowpine::Multiplication::App::Map {

void SetMoneyAmountPanel::Start() {
    BaseComponent::Start();
    // The handler captures this, so the subscription is tied to the life of the scene object.
    if (button)
        button->OnClickAsObservable().Subscribe([this](const Engine::Unit&) { Apply(); }).AddTo(GetSceneObject());
}

void SetMoneyAmountPanel::OnActivate() { Show(); }

void SetMoneyAmountPanel::Show() const {
    // Set without notification, so that filling the field does not count as typing.
    if (player && input) input->SetTextWithoutNotify(std::to_string(player->Gold().Value()));
}

void SetMoneyAmountPanel::Apply() const {
    if (!player || !input) return;
    const auto& text = input->GetText();
    int amount = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
    // The whole text has to be a number from 0 that fits an int: "12a", " 5", "-3", "" and
    // "99999999999" are all refused.
    if (error != std::errc() || end != text.data() + text.size() || amount < 0) {
        Engine::Log::Warning("[SetMoneyAmountPanel]: '" + text + "' is not a number of coins");
        Show();
        return;
    }
    player->SetGoldAmount(amount);
    // Shows the number as stored: "007" becomes "7".
    Show();
}

} // namespace Hollowpine::Multiplication::App::Map
