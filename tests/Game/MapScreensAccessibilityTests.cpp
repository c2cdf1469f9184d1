// The map and the album, built headless at the 1920 x 1080 canvas in the situations a
// child meets them: each text that shows reaches 4.5 : 1 against the pixels behind it and
// each control that can be tapped is at least 105 px on its short side.
#include "Game/Scenes/MapScene.h"
#include "Game/Scenes/PhotoAlbumScene.h"
#include "Game/Scenes/SceneNames.h"
#include "Multiplication/App/Map/Map.h"
#include "ScreenCheck.h"
#include "ScreenTour.h"
#include "MapScreens.h"

#include <functional>
#include <ostream>

namespace {

using namespace Hollowpine;
using Game::Testing::ScreenTour;
using Multiplication::App::Player::GameState;
using Game::Testing::Screen;
using Game::Testing::MapScreens;

class MapScreenAccessibilityTest : public ::testing::TestWithParam<Screen> {};

TEST_P(MapScreenAccessibilityTest, EveryTextReadsAndEveryControlFitsAFinger) {
    Game::Testing::CheckScreen(GetParam().name, GetParam().reach, {true, Game::Testing::IsContentWarning});
}

INSTANTIATE_TEST_SUITE_P(Screens, MapScreenAccessibilityTest, ::testing::ValuesIn(MapScreens),
                         [](const auto& info) { return Game::Testing::ScreenTestName(info.param.name); });

} // namespace
