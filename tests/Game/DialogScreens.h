/*
 * Lists the parents' section and the dialogs over it as named screens, each with a function that
 * brings a ScreenTour to it. Parents loads the section, Over starts a dialog's task on top and
 * runs the app for a while, and Dialog does the same for a plain template. The table at the end
 * ties these to names, so a test can take its rows as parameters. Each row loads the section
 * afresh and leaves its dialog open for the caller to examine.
 */
#pragma once
// The parents' section, its gate and the game's dialogs, each opened over the section.
#include "GameScreens.h"
#include "Engine/Core/Scene.h"
#include "Game/Scenes/ParentsScene.h"
#include "Game/Scenes/SceneNames.h"
#include "Multiplication/App/UI/CustomMode/CustomModeConfirmationDialog.h"
#include "Multiplication/App/UI/CustomMode/CustomModeDialogs.h"
#include "Multiplication/App/UI/Dialogs/ModalDialogManager.h"
#include "Multiplication/App/UI/GameMode/GameModeDialogs.h"
#include "Multiplication/App/UI/NumbersFormat/NumbersFormatInitializer.h"
#include "Multiplication/App/UI/Parents/ParentGate.h"

namespace Hollowpine::Game::Testing {

namespace AppUI = Multiplication::App::UI;

inline void Parents(ScreenTour& tour) {
    RegisterParentsScene();
    tour.Load(ParentsSceneName);
}

// Starts a dialog over the parents' section and lets its opening end.
inline void Over(ScreenTour& tour, const std::function<Engine::Task<void>()>& open) {
    Parents(tour);
    // The task is let go instead of awaited, because the dialog must still be open when this
    // function returns. The frames run below carry it forward.
    open().Forget();
    tour.app.RunFor(1.0);
}

inline void Dialog(ScreenTour& tour, const AppUI::Dialogs::DialogTemplate& dialog) {
    Over(tour, [&]() -> Engine::Task<void> {
        // The inner lambda captures nothing and takes the template by value, so the coroutine owns
        // its copy. A captured reference would dangle once Dialog returns with the task still
        // unfinished.
        return [](AppUI::Dialogs::DialogTemplate shown) -> Engine::Task<void> {
            co_await AppUI::Dialogs::ModalDialogManager::ShowModal(std::move(shown));
        }(dialog);
    });
}

// Inline, so that several source files can include this header without defining the table twice.
inline const Screen DialogScreens[] = {
    {"parents", Parents},
    {"parental-gate",
     [](ScreenTour& tour) {
         Over(tour, [] {
             return []() -> Engine::Task<void> { co_await AppUI::Parents::PassParentalGateAsync("Parents"); }();
         });
     }},
    {"game-mode", [](ScreenTour& tour) { Over(tour, AppUI::GameMode::ChangeGameModeWithConfirmationsAsync); }},
    {"reset-progress", [](ScreenTour& tour) { Dialog(tour, AppUI::GameMode::ResetProgressDialogTemplate()); }},
    {"custom-mode",
     [](ScreenTour& tour) {
         Over(tour, [] {
             return []() -> Engine::Task<void> { co_await AppUI::CustomMode::EditCustomModeOperandsAsync(); }();
         });
     }},
    {"custom-mode-confirmation",
     [](ScreenTour& tour) {
         Over(tour, [] {
             return []() -> Engine::Task<void> {
                 auto& layer =
                     AppUI::Dialogs::ModalDialogManager::Instantiate(AppUI::CustomMode::CustomModeConfirmationTemplate());
                 // This dialog is started through its own Show(), so the layer is built by hand
                 // and the component looked up in it, where ShowModal would take just the
                 // template.
                 auto* dialog = layer.GetComponentInChildren<AppUI::CustomMode::CustomModeConfirmationDialog>(true);
                 co_await dialog->Show();
             }();
         });
     }},
    {"numbers-format", [](ScreenTour& tour) { Dialog(tour, AppUI::NumbersFormat::NumbersFormatDialogTemplate()); }},
};

} // namespace Hollowpine::Game::Testing
