/*
 * Runs the settings dialog from creation to answer and moves the choice between its toggles and
 * the game state. Show creates the layer and waits a frame, Start hides the parts and loads the
 * stored choice, and Show then reveals them and waits for a button. Meanwhile Update keeps OK in
 * step with the toggles, and ApplyChanges writes the choice back after OK. The dialog can be
 * destroyed during any wait, so the coroutines hold Refs and test them again after resuming.
 */
#include "Multiplication/App/UI/CustomMode/CustomModeSettingsDialog.h"

#include "Engine/Core/Time.h"

#include "Engine/Async/Awaitables.h"
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Toggle.h"
#include "Infrastructure/Timeline/TimelinePlayerExtensions.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/App/UI/CustomMode/CustomModeOperandSettings.h"
#include "Multiplication/App/UI/Dialogs/DialogAnswer.h"

namespace Hollowpine::Multiplication::App::UI::CustomMode {

using Timeline::TimelinePlayerExtensions;

// Must run before Show activates content and panel, since a later run would hide them again.
void CustomModeSettingsDialog::Start() {
    if (auto* object = content.Get()) object->SetActive(false);
    if (auto* object = panel.Get()) object->SetActive(false);
    const auto settings = Player::GameState::CustomModeSettings();
    if (auto* toggle = swapOperandsToggle.Get()) toggle->SetIsOn(settings->SwipeOperands());
    if (auto* side = operand1Settings.Get()) side->SetSelectedOperands(settings->Operand1Values());
    if (auto* side = operand2Settings.Get()) side->SetSelectedOperands(settings->Operand2Values());
}

// Checks the toggles every frame, so key presses and the bulk buttons are covered alike. With 2
// and 3 on one side and nothing on the other, OK is disabled; a missing side counts as empty.
// ApplyChanges does not repeat this check.
void CustomModeSettingsDialog::Update() {
    auto* ok = okButton.Get();
    if (!ok) return;
    auto* first = operand1Settings.Get();
    auto* second = operand2Settings.Get();
    const bool complete = first && second && first->AnyOperandSelected() && second->AnyOperandSelected();
    if (ok->Interactable() != complete) ok->SetInteractable(complete);
}

void CustomModeSettingsDialog::ApplyChanges() {
    auto settings = Player::GameState::CustomModeSettings();
    if (auto* toggle = swapOperandsToggle.Get()) settings->SetSwipeOperands(toggle->IsOn());
    // A side that is not assigned leaves its stored numbers as they were.
    if (auto* side = operand1Settings.Get()) settings->Operand1Values() = side->SelectedOperands();
    if (auto* side = operand2Settings.Get()) settings->Operand2Values() = side->SelectedOperands();
    settings->SaveChanges();
}

// Takes what it needs from the dialog before the first wait and does not touch the reference
// afterwards, because the dialog may be gone by then.
Engine::Task<void> CustomModeSettingsDialog::GrowFromStart(CustomModeSettingsDialog& dialog) {
    // The panel grows out of the point that was touched, so the child sees where the
    // question comes from, and stands in its own place when the fade ends.
    Engine::Ref<Engine::SceneObject> panel = dialog.panel;
    auto* start = dialog.animationStartPosition.Get();
    if (!panel || !start) co_return;
    auto& transform = panel->GetTransform();
    // The resting position and scale are read before the first step changes them, as they are the
    // values the animation must end on.
    const Engine::Vector3 home = transform.Position();
    const Engine::Vector3 from = start->GetTransform().Position();
    const Engine::Vector3 scale = transform.LocalScale();
    // Unscaled time keeps the growth running while game time is paused.
    for (float elapsed = 0; elapsed < GrowSeconds; elapsed += Engine::Time::UnscaledDeltaTime()) {
        if (!panel) co_return;
        const float t = elapsed / GrowSeconds;
        // Fast at first, then slowing down. At 0.125 s of 0.25 s, t is 0.5 and eased is 0.75, so
        // the panel has covered three quarters of the way at a scale of 0.15 + 0.85 * 0.75 =
        // 0.7875.
        const float eased = 1 - (1 - t) * (1 - t);
        const float size = GrowFromScale + (1 - GrowFromScale) * eased;
        panel->GetTransform().SetPosition(from + (home - from) * eased);
        panel->GetTransform().SetLocalScale({scale.x * size, scale.y * size, scale.z});
        co_await Engine::NextFrame();
    }
    if (!panel) co_return;
    // The loop ends without a step at t = 1, so the exact resting values are set here.
    panel->GetTransform().SetPosition(home);
    panel->GetTransform().SetLocalScale(scale);
}

Engine::Task<bool> CustomModeSettingsDialog::Show(Dialogs::DialogTemplate dialogTemplate,
                                                  std::optional<Engine::Vector3> startPosition, bool closeAfterOk) {
    auto& layer = Dialogs::ModalDialogManager::Instantiate(dialogTemplate);
    Engine::Ref<Engine::SceneObject> layerRef(&layer);
    Engine::Ref<CustomModeSettingsDialog> dialog(layer.GetComponentInChildren<CustomModeSettingsDialog>(true));
    if (!dialog) {
        // The layer already exists at this point and would stay on screen if the exception left it
        // behind.
        Engine::Destroy(&layer);
        throw Engine::InvalidOperationException("The custom mode template holds no settings dialog.");
    }
    if (auto* start = dialog->animationStartPosition.Get(); start && startPosition)
        start->GetTransform().SetPosition(*startPosition);
    co_await Engine::NextFrame();

    if (!dialog) co_return false;
    if (auto* object = dialog->content.Get()) object->SetActive(true);
    if (auto* object = dialog->panel.Get()) object->SetActive(true);
    // Not awaited, so the growth runs alongside the show timeline.
    if (startPosition) GrowFromStart(*dialog).Forget();
    co_await TimelinePlayerExtensions::PlayAsync(dialog->showTimeline);
    if (!dialog) co_return false;
    const auto answer = co_await Dialogs::WaitForAnswer(dialog->okButton, dialog->cancelButton);
    // A dialog destroyed while waiting counts as not confirmed, even if OK was the answer, since
    // there are no toggles left to read.
    const bool proceed = answer == Dialogs::DialogAnswer::Confirmed && dialog;
    if (proceed) {
        dialog->ApplyChanges();
        if (!closeAfterOk) co_return true;
    }
    if (dialog) co_await TimelinePlayerExtensions::PlayAsync(dialog->hideTimeline);
    co_await Engine::Delay(DestroyDelaySeconds, Engine::TimeKind::Unscaled);
    // The layer may have gone during the hide timeline or the delay, so it is looked up through
    // its Ref instead of the earlier reference.
    if (auto* still = layerRef.Get()) Engine::Destroy(still);
    co_return proceed;
}

} // namespace Hollowpine::Multiplication::App::UI::CustomMode
