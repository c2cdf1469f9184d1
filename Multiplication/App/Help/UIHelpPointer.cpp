/*
 * Reads the hint's status once per activation, shows or hides the content by it, and listens for
 * the button's click only while the hint is due.
 */
#include "Multiplication/App/Help/UIHelpPointer.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"

namespace Hollowpine::Multiplication::App::Help {

void UIHelpPointer::OnActivate() {
    const bool due = state->Value() == HelpActionStatus::ShouldBeShown;
    if (auto* content = helpContent.Get()) content->SetActive(due);
    // With updateStateOnClick off, the content shows but a click leaves the hint due.
    if (!due || !updateStateOnClick) return;
    auto* target = button.Get();
    if (!target) return;
    // Held for the component's lifetime; the content stays until the next activation.
    std::weak_ptr<SettingsHelpActionStatusVariable> status = state;
    target->OnClickAsObservable()
        .Subscribe([status](const Engine::Unit&) {
            if (auto variable = status.lock()) variable->SetValue(HelpActionStatus::ReviewedByUser);
        })
        .AddTo(GetSceneObject());
}

} // namespace Hollowpine::Multiplication::App::Help
