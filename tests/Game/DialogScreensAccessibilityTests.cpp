// The parents' section, its gate and the game's dialogs, built headless at 1920 x 1080:
// each text that shows reaches 4.5 : 1 against the pixels behind it and each control
// that can be tapped is at least 105 px on its short side.
#include "Engine/Core/Scene.h"
#include "Engine/Render/Image.h"
#include "Game/Scenes/ParentsScene.h"
#include "Game/Scenes/SceneNames.h"
#include "Multiplication/App/UI/CustomMode/CustomModeConfirmationDialog.h"
#include "Multiplication/App/UI/CustomMode/CustomModeDialogs.h"
#include "Multiplication/App/UI/Dialogs/ModalDialogManager.h"
#include "Multiplication/App/UI/GameMode/GameModeDialogs.h"
#include "Multiplication/App/UI/NumbersFormat/NumbersFormatInitializer.h"
#include "Multiplication/App/UI/Parents/ParentGate.h"
#include "ScreenReadability.h"
#include "ScreenTour.h"

#include <cstdlib>
#include <functional>
#include <ostream>

namespace {

using namespace Hollowpine;
using Game::Testing::ScreenTour;
namespace AppUI = Multiplication::App::UI;

struct Screen {
    const char* name;
    std::function<void(ScreenTour&)> reach;
};

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

void Parents(ScreenTour& tour) {
    Game::RegisterParentsScene();
    tour.Load(Game::ParentsSceneName);
}

// Starts a dialog over the parents' section and lets its opening end.
void Over(ScreenTour& tour, const std::function<Engine::Task<void>()>& open) {
    Parents(tour);
    open().Forget();
    tour.app.RunFor(1.0);
}

void Dialog(ScreenTour& tour, const AppUI::Dialogs::DialogTemplate& dialog) {
    Over(tour, [&]() -> Engine::Task<void> {
        return [](AppUI::Dialogs::DialogTemplate shown) -> Engine::Task<void> {
            co_await AppUI::Dialogs::ModalDialogManager::ShowModal(std::move(shown));
        }(dialog);
    });
}

const Screen Screens[] = {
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
                 auto* dialog = layer.GetComponentInChildren<AppUI::CustomMode::CustomModeConfirmationDialog>(true);
                 co_await dialog->Show();
             }();
         });
     }},
    {"numbers-format", [](ScreenTour& tour) { Dialog(tour, AppUI::NumbersFormat::NumbersFormatDialogTemplate()); }},
};

class DialogScreensAccessibilityTest : public ::testing::TestWithParam<Screen> {};

TEST_P(DialogScreensAccessibilityTest, EveryTextReadsAndEveryControlFitsAFinger) {
    ScreenTour tour;
    GetParam().reach(tour);
    if (HasFatalFailure()) return;
    const auto report = Game::Testing::CheckReadability(GetParam().name, tour.scene);
    for (const auto& problem : report.problems)
        ADD_FAILURE() << problem;
    EXPECT_GT(report.textsChecked, 0) << GetParam().name;
    EXPECT_GT(report.controlsChecked, 0) << GetParam().name;
    if (const char* folder = std::getenv("HP_SCREEN_PICTURES"); folder && *folder)
        Engine::SavePng(tour.renderer.ReadPixels(), std::string(folder) + "/" + GetParam().name + "-1920x1080.png");
}

INSTANTIATE_TEST_SUITE_P(Screens, DialogScreensAccessibilityTest, ::testing::ValuesIn(Screens), [](const auto& info) {
    std::string name;
    for (const char c : std::string(info.param.name))
        if (c != '-') name += c;
    return name;
});

} // namespace
