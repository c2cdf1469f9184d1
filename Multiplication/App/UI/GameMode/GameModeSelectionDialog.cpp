/*
 * Runs the two conversations about the game mode: the question at the first start and the later
 * change with its confirmations. Both create the dialog from a template, show it, wait for OK,
 * read SelectedMode and close it with HideAndDestroy; the change puts a second dialog on top
 * before anything is stored. The results go to the shared GameState and to analytics. The scene
 * can go away during an await, so the dialog and its layer are held as Ref handles and looked up
 * again afterwards.
 */
#include "Multiplication/App/UI/GameMode/GameModeSelectionDialog.h"

#include "Engine/Async/Awaitables.h"
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Localization/LocalizationSettings.h"
#include "Engine/Storage/IPreferenceStore.h"
#include "Infrastructure/Timeline/TimelinePlayerExtensions.h"
#include "Multiplication/Analytics/AppAnalytics.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/App/UI/CustomMode/CustomModeConfirmationDialog.h"
#include "Multiplication/App/UI/Dialogs/DialogAnswer.h"
#include "Multiplication/App/UI/GameMode/GameModeToggle.h"

#include <algorithm>
#include <cctype>

namespace Hollowpine::Multiplication::App::UI::GameMode {

namespace {

using Multiplication::GameMode;
using Player::GameState;
using Timeline::TimelinePlayerExtensions;
using ConfirmationResult = CustomMode::CustomModeConfirmationDialogResult;

// The language of the selected locale ("en" of "en-GB"), in small letters.
std::string SelectedLanguage() {
    std::string code = Engine::LocalizationSettings::SelectedLocale().Code();
    // Without a separator find_first_of gives npos and the whole code stays: "pt_BR" becomes "pt",
    // "ja" stays "ja".
    code = code.substr(0, code.find_first_of("-_"));
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return code;
}

struct OpenDialog {
    Engine::Ref<Engine::SceneObject> layer;
    Engine::Ref<GameModeSelectionDialog> dialog;
};

OpenDialog Create(const Dialogs::DialogTemplate& modeDialogTemplate) {
    auto& layer = Dialogs::ModalDialogManager::Instantiate(modeDialogTemplate);
    auto* dialog = layer.GetComponentInChildren<GameModeSelectionDialog>(true);
    if (!dialog) {
        // The layer is already in the scene; without this it would stay there, above the screens.
        Engine::Destroy(&layer);
        throw Engine::InvalidOperationException("The mode dialog template holds no mode selection dialog.");
    }
    return {&layer, dialog};
}

// Shows the dialog and waits for OK: false when it was left (back key, or its scene went).
Engine::Task<bool> ShowAndWaitForOk(OpenDialog opened) {
    // Start hides the content and the background, so they must be shown after it has run.
    co_await Engine::NextFrame();
    auto* dialog = opened.dialog.Get();
    if (!dialog) co_return false;
    if (auto* object = dialog->background.Get()) object->SetActive(true);
    if (auto* object = dialog->content.Get()) object->SetActive(true);
    co_await TimelinePlayerExtensions::PlayAsync(dialog->showTimeline);
    if (!opened.dialog) co_return false;
    // Taps count from here, after the opening has played. There is no declining button, so the
    // back key gives None and the result is false.
    const auto answer = co_await Dialogs::WaitForAnswer(dialog->okButton, nullptr);
    // True also promises that the dialog still exists: the callers use it without a check.
    co_return answer == Dialogs::DialogAnswer::Confirmed && opened.dialog;
}

Engine::Task<void> HideAndDestroy(OpenDialog opened, double destroyAfter = 0.0) {
    if (auto* dialog = opened.dialog.Get()) {
        co_await TimelinePlayerExtensions::PlayAsync(dialog->hideTimeline);
        // Fetched again, since the dialog may be destroyed while its closing plays. The layer is
        // removed in either case.
        if (auto* still = opened.dialog.Get()) {
            if (auto* object = still->content.Get()) object->SetActive(false);
            if (auto* object = still->background.Get()) object->SetActive(false);
        }
    }
    if (destroyAfter > 0) co_await Engine::Delay(destroyAfter, Engine::TimeKind::Unscaled);
    if (auto* layer = opened.layer.Get()) Engine::Destroy(layer);
}

void ChangeModeTo(GameMode from, GameMode to) {
    Analytics::AppAnalytics::Workflow::GameModeChanged(from, to, false);
    GameState::Mode().SetValue(to);
}

// Both calls come after ChangeModeTo, so progress and statistics are fetched with the new mode in
// place.
void ResetProgressAndStatistics() {
    GameState::Progress().Reset();
    GameState::Statistics()->Reset();
}

} // namespace

void GameModeSelectionDialog::Start() {
    if (auto* object = content.Get()) object->SetActive(false);
    if (auto* object = background.Get()) object->SetActive(false);
}

GameMode GameModeSelectionDialog::SelectedMode() const {
    for (const auto& toggle : modeToggles)
        if (toggle && toggle->IsOn()) return toggle->Mode();
    throw Engine::InvalidOperationException("No game mode is selected.");
}

void GameModeSelectionDialog::Reset() {
    for (const auto& toggle : modeToggles)
        if (auto* each = toggle.Get()) each->Initialize();
}

// With nothing stored the default 1 counts as shown, so the question comes only where a 0 was
// written before.
bool GameModeSelectionDialog::WasShownAtAppStartup() {
    return Engine::Preferences::Current().GetInt(WasShownAtAppStartupKey, 1) != 0;
}

void GameModeSelectionDialog::SetWasShownAtAppStartup(bool value) {
    Engine::Preferences::Current().SetInt(WasShownAtAppStartupKey, value ? 1 : 0);
}

Engine::Task<void> GameModeSelectionDialog::ShowGameModeDialogForFirstTime(Dialogs::DialogTemplate modeDialogTemplate) {
    if (WasShownAtAppStartup()) co_return;
    const std::string language = SelectedLanguage();
    if (language == "ja") {
        GameState::Mode().SetValue(GameMode::x10);
        SetWasShownAtAppStartup(true);
        co_return;
    }
    // "en" starts with x12, "de" with x10. The mode is stored before the dialog opens, so an
    // unanswered question still leaves one set.
    const GameMode preselected = language == "en" ? GameMode::x12 : GameMode::x10;
    GameState::Mode().SetValue(preselected);

    OpenDialog opened = Create(modeDialogTemplate);
    const bool confirmed = co_await ShowAndWaitForOk(opened);
    if (confirmed) {
        const GameMode chosen = opened.dialog->SelectedMode();
        GameState::Mode().SetValue(chosen);
        // Reported even when the preselected mode was kept.
        Analytics::AppAnalytics::Workflow::GameModeChanged(preselected, chosen, true);
        SetWasShownAtAppStartup(true);
    }
    // Unanswered, the question comes again at the next start.
    co_await HideAndDestroy(opened);
}

Engine::Task<void> GameModeSelectionDialog::ChangeGameModeAsync(Dialogs::DialogTemplate modeDialogTemplate,
                                                               Dialogs::DialogTemplate customModeConfirmationTemplate,
                                                               Dialogs::DialogTemplate resetProgressTemplate) {
    const GameMode current = GameState::Mode().Value();
    OpenDialog opened = Create(modeDialogTemplate);
    const bool confirmed = co_await ShowAndWaitForOk(opened);
    // The order matters: without a confirmation the dialog may be gone, and SelectedMode must not
    // be called on it.
    if (!confirmed || opened.dialog->SelectedMode() == current) {
        co_await HideAndDestroy(opened);
        co_return;
    }
    // Read now, because the dialog may not outlive the next wait.
    const GameMode chosen = opened.dialog->SelectedMode();

    if (chosen == GameMode::Custom) {
        auto& layer = Dialogs::ModalDialogManager::Instantiate(customModeConfirmationTemplate);
        Engine::Ref<Engine::SceneObject> confirmationLayer(&layer);
        auto* confirmation = layer.GetComponentInChildren<CustomMode::CustomModeConfirmationDialog>(true);
        if (!confirmation) throw Engine::InvalidOperationException("The confirmation template holds no dialog.");
        const ConfirmationResult result = co_await confirmation->Show();
        if (result == ConfirmationResult::Aborted) co_return;
        if (auto* still = confirmationLayer.Get()) Engine::Destroy(still);
        // KeepProgress changes the mode alone, ResetProgress changes it and clears progress and
        // statistics, and another answer does neither but still closes the mode dialog.
        if (result == ConfirmationResult::KeepProgress || result == ConfirmationResult::ResetProgress)
            ChangeModeTo(current, chosen);
        if (result == ConfirmationResult::ResetProgress) ResetProgressAndStatistics();
        co_await HideAndDestroy(opened, 0.1);
        co_return;
    }

    // From x10 to x12, Ok stores x12 and resets; Cancel keeps x10 and the progress. ShowModal has
    // removed its own layer by then, so only the mode dialog is left to close.
    const Dialogs::ModalDialogResult result = co_await Dialogs::ModalDialogManager::ShowModal(resetProgressTemplate);
    if (result == Dialogs::ModalDialogResult::Aborted) co_return;
    if (result == Dialogs::ModalDialogResult::Ok) {
        ChangeModeTo(current, chosen);
        ResetProgressAndStatistics();
    }
    co_await HideAndDestroy(opened);
}

} // namespace Hollowpine::Multiplication::App::UI::GameMode
