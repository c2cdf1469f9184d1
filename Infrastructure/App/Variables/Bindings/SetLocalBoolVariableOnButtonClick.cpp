/*
 * Subscribes to the button's clicks on activation and copies the variable reference and value into
 * the handler, so editing either field afterwards does not change what a click writes.
 */
#include "Infrastructure/App/Variables/Bindings/SetLocalBoolVariableOnButtonClick.h"

namespace Hollowpine::Infrastructure::App::Variables::Bindings {

void SetLocalBoolVariableOnButtonClick::OnActivate() {
    if (!button) button = GetComponent<Engine::Button>();
    auto* clicked = button.Get();
    if (!clicked || !variable) return;
    clicked->OnClickAsObservable()
        .Subscribe([target = variable, value = valueToSet](const Engine::Unit&) {
            if (auto* set = target.Get()) set->SetValue(value);
        })
        .AddTo(subscriptions);
}

} // namespace Hollowpine::Infrastructure::App::Variables::Bindings
