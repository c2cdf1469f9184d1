// The parents' section, its gate and the game's dialogs, built headless at 1920 x 1080:
// each text that shows reaches 4.5 : 1 against the pixels behind it and each control
// that can be tapped is at least 105 px on its short side.
#include "Engine/Core/Scene.h"
#include "Game/Scenes/ParentsScene.h"
#include "Game/Scenes/SceneNames.h"
#include "Multiplication/App/UI/CustomMode/CustomModeConfirmationDialog.h"
#include "Multiplication/App/UI/CustomMode/CustomModeDialogs.h"
#include "Multiplication/App/UI/Dialogs/ModalDialogManager.h"
#include "Multiplication/App/UI/GameMode/GameModeDialogs.h"
#include "Multiplication/App/UI/NumbersFormat/NumbersFormatInitializer.h"
#include "Multiplication/App/UI/Parents/ParentGate.h"
#include "ScreenCheck.h"
#include "ScreenTour.h"
#include "DialogScreens.h"

#include <functional>
#include <ostream>

namespace {

using namespace Hollowpine;
using Game::Testing::ScreenTour;
namespace AppUI = Multiplication::App::UI;
using Game::Testing::Screen;
using Game::Testing::DialogScreens;

class DialogScreensAccessibilityTest : public ::testing::TestWithParam<Screen> {};

TEST_P(DialogScreensAccessibilityTest, EveryTextReadsAndEveryControlFitsAFinger) {
    Game::Testing::CheckScreen(GetParam().name, GetParam().reach, {true, {}});
}

INSTANTIATE_TEST_SUITE_P(Screens, DialogScreensAccessibilityTest, ::testing::ValuesIn(DialogScreens),
                         [](const auto& info) { return Game::Testing::ScreenTestName(info.param.name); });

} // namespace
