// The screens of the way into the game, built headless at 1920 x 1080 and reached as a
// child reaches them: each text that shows reaches 4.5 : 1 against the pixels behind it
// and each control that can be tapped is at least 105 px on its short side.
#include "Engine/Input/Input.h"
#include "Game/Scenes/IntroScene.h"
#include "Game/Scenes/SceneNames.h"
#include "Game/Scenes/StartUpSceneAssets.h"
#include "Game/Scenes/TitleScene.h"
#include "Multiplication/App/UI/GameMode/GameModeSelectionDialog.h"
#include "ScreenCheck.h"
#include "ScreenTour.h"

#include <functional>
#include <ostream>

namespace {

using namespace Hollowpine;
using Game::Testing::ScreenTour;
using FirstStartModeChoice = Multiplication::App::UI::GameMode::GameModeSelectionDialog;

struct Screen {
    const char* name;
    std::function<void(ScreenTour&)> reach;
    // The koala itself is the target of the first level's touch, not a button.
    bool withButtons = true;
};

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

void Title(ScreenTour& tour) {
    Game::RegisterTitleScene();
    Game::RegisterIntroScene();
    tour.Load(Game::TitleSceneName);
}

void Until(ScreenTour& tour, const std::string& path) {
    ASSERT_TRUE(tour.app.RunUntil(
        [&] {
            auto* object = tour.Find(path);
            return object && object->ActiveInHierarchy();
        },
        30.0))
        << path;
    // The dialogs fade in.
    tour.app.RunFor(0.6);
}

const Screen Screens[] = {
    {"title", Title},
    {"quit-question",
     [](ScreenTour& tour) {
         Title(tour);
         Engine::Input::InjectKey(Engine::Key::Escape);
         Until(tour, "ModalDialog/QuitQuestion/Content/Panel");
     }},
    {"mode-question",
     [](ScreenTour& tour) {
         FirstStartModeChoice::SetWasShownAtAppStartup(false);
         Title(tour);
         tour.Tap("TitleCanvas/StartButton");
         Until(tour, "ModalDialog/GameModeDialog/Content/Panel");
     }},
    {"gate",
     [](ScreenTour& tour) {
         Title(tour);
         tour.Tap("TitleCanvas/ParentsButton");
         Until(tour, "ProtectedSceneGuard/ParentGate/Content/Panel");
     }},
    {"story-page",
     [](ScreenTour& tour) {
         Game::RegisterIntroScene();
         tour.Load(Game::IntroSceneName, 6.0);
     }},
    {"story-end",
     [](ScreenTour& tour) {
         Game::RegisterIntroScene();
         tour.Load(Game::IntroSceneName, 21.0);
     }},
    {"touch-the-koala",
     [](ScreenTour& tour) {
         tour.Load("Level1.1");
         tour.Tap("LevelCanvas/Stages/Intro/ContinueButton");
         // The pointing hand is there once the child has waited a moment.
         Until(tour, "LevelCanvas/Stages/TouchKoala/Hand");
     },
     false},
};

class ShellScreensAccessibilityTest : public ::testing::TestWithParam<Screen> {};

TEST_P(ShellScreensAccessibilityTest, EveryTextReadsAndEveryControlFitsAFinger) {
    // Any warning fails: a picture, a text or a place the screen names and the content lacks.
    Game::Testing::CheckScreen(GetParam().name, GetParam().reach,
                               {GetParam().withButtons, [](const std::string&) { return true; }});
}

INSTANTIATE_TEST_SUITE_P(Screens, ShellScreensAccessibilityTest, ::testing::ValuesIn(Screens),
                         [](const auto& info) { return Game::Testing::ScreenTestName(info.param.name); });

} // namespace
