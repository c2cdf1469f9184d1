// Every screen of the game, built headless at the 1920 x 1080 canvas and walked to as a
// child would: each text that shows reaches 4.5 : 1 against the pixels behind it and
// each control that can be tapped is at least 105 px on its short side.
#include "Game/Scenes/GameAssets.h"
#include "ScreenCheck.h"
#include "GameScreens.h"
#include "ScreenTour.h"

#include <functional>
#include <ostream>

namespace {

using namespace Hollowpine;
using Game::Testing::Screen;
using Game::Testing::Screens;
using Game::Testing::ScreenTour;

class ScreenAccessibilityTest : public ::testing::TestWithParam<Screen> {};

TEST_P(ScreenAccessibilityTest, EveryTextReadsAndEveryControlFitsAFinger) {
    Game::Testing::CheckScreen(GetParam().name, GetParam().reach, {false, Game::Testing::IsContentWarning});
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenAccessibilityTest, ::testing::ValuesIn(Screens),
                         [](const auto& info) { return Game::Testing::ScreenTestName(info.param.name); });

} // namespace
