/*
 * Supplies the table of screens that the parameterised tests visit, each row pairing a name with a
 * function that brings a ScreenTour there. Every row starts by loading the parents' section;
 * dialog rows then start a task over it and run the app until the opening has ended, leaving the
 * dialog unanswered for the test to inspect.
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
#include "Multiplication/App/UI/Parents/PrivacyNotice.h"
#include "Multiplication/App/Player/GameState.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Toggle.h"

namespace Hollowpine::Game::Testing {

namespace AppUI = Multiplication::App::UI;

inline void Parents(ScreenTour& tour) {
    RegisterParentsScene();
    tour.Load(ParentsSceneName);
}

// Starts a dialog over the parents' section and lets its opening end.
inline void Over(ScreenTour& tour, const std::function<Engine::Task<void>()>& open) {
    Parents(tour);
    // The task is not awaited, since a dialog waits for an answer that nobody gives here. It can
    // outlive this call, so it must not keep references to the caller's locals.
    open().Forget();
    tour.app.RunFor(1.0);
}

// The parents' statistics of a child who has answered part of the tables, on one tab.
inline void Statistics(ScreenTour& tour, const std::string& tab) {
    // The answers are recorded before the section that shows them is loaded.
    auto statistics = Multiplication::App::Player::GameState::Statistics();
    for (int a = 0; a <= 8; ++a)
        for (int b = 0; b <= 12; ++b) {
            statistics->OnAnsweredCorrectly(a, b);
            // Gives some pairs a wrong answer beside the right one: 2 x 4 = 8 leaves 3 and gets
            // both, 2 x 5 = 10 leaves 0 and does not.
            if ((a * b) % 5 == 3) statistics->OnAnsweredIncorrectly(a, b);
        }
    Parents(tour);
    auto* view = Engine::SceneManager::ActiveScene().Find("StatisticsView");
    view->SetActive(true);
    tour.app.RunFor(0.3);
    // The tab must be the exact name of an object under Tabs, as the result of Find is used
    // unchecked.
    view->Find("Tabs/" + tab)->GetComponent<Engine::Toggle>()->SetIsOn(true);
    tour.app.RunFor(0.3);
}

inline void Dialog(ScreenTour& tour, const AppUI::Dialogs::DialogTemplate& dialog) {
    Over(tour, [&]() -> Engine::Task<void> {
        // The dialog is passed as a parameter, so the coroutine's frame holds its own copy. A
        // capture would live in the lambda, which is gone while the task still waits.
        return [](AppUI::Dialogs::DialogTemplate shown) -> Engine::Task<void> {
            co_await AppUI::Dialogs::ModalDialogManager::ShowModal(std::move(shown));
        }(dialog);
    });
}

// A new row also becomes a case in the accessibility and language suites. Some tests pick
// "numbers-format" by its name, so renaming that row would leave them without their dialog.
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
                 // This dialog is built from its template and opened through its own component
                 // instead of ShowModal.
                 auto& layer =
                     AppUI::Dialogs::ModalDialogManager::Instantiate(AppUI::CustomMode::CustomModeConfirmationTemplate());
                 auto* dialog = layer.GetComponentInChildren<AppUI::CustomMode::CustomModeConfirmationDialog>(true);
                 co_await dialog->Show();
             }();
         });
     }},
    {"numbers-format", [](ScreenTour& tour) { Dialog(tour, AppUI::NumbersFormat::NumbersFormatDialogTemplate()); }},
    {"statistics", [](ScreenTour& tour) { Statistics(tour, "TabDate"); }},
    {"statistics-heat-map", [](ScreenTour& tour) { Statistics(tour, "TabHeatMap"); }},
    {"privacy-notice", [](ScreenTour& tour) { Dialog(tour, AppUI::Parents::PrivacyNoticeDialog()); }},
};

} // namespace Hollowpine::Game::Testing
