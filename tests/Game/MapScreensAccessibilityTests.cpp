// The map and the album, built headless at the 1920 x 1080 canvas in the situations a
// child meets them: each text that shows reaches 4.5 : 1 against the pixels behind it and
// each control that can be tapped is at least 105 px on its short side.
#include "Engine/Render/Image.h"
#include "Game/Scenes/MapScene.h"
#include "Game/Scenes/PhotoAlbumScene.h"
#include "Game/Scenes/SceneNames.h"
#include "Multiplication/App/Map/Map.h"
#include "ScreenReadability.h"
#include "ScreenTour.h"
#include "MapScreens.h"

#include <cstdlib>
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
    std::vector<std::string> warnings;
    const auto listener = Engine::Log::AddListener([&](const Engine::LogLine& line) {
        if (line.level == Engine::LogLevel::Information) return;
        for (const char* source : {"[PictureCache]", "[ScreenTexts]", "[Palette]", "[Places]", "[KoalaFigure]"})
            if (line.message.find(source) != std::string::npos) warnings.push_back(line.message);
    });
    ScreenTour tour;
    Game::RegisterMapScene();
    Game::RegisterPhotoAlbumScene();
    GetParam().reach(tour);
    if (HasFatalFailure()) return;
    const auto report = Game::Testing::CheckReadability(GetParam().name, tour.scene);
    for (const auto& problem : report.problems)
        ADD_FAILURE() << problem;
    EXPECT_GT(report.textsChecked, 0) << GetParam().name;
    EXPECT_GT(report.controlsChecked, 0) << GetParam().name;
    Engine::Log::RemoveListener(listener);
    for (const auto& warning : warnings)
        ADD_FAILURE() << GetParam().name << ": " << warning;
    if (const char* folder = std::getenv("HP_SCREEN_PICTURES"); folder && *folder)
        Engine::SavePng(tour.renderer.ReadPixels(), std::string(folder) + "/" + GetParam().name + "-1920x1080.png");
}

INSTANTIATE_TEST_SUITE_P(Screens, MapScreenAccessibilityTest, ::testing::ValuesIn(MapScreens), [](const auto& info) {
    std::string name;
    for (const char c : std::string(info.param.name))
        if (c != '-') name += c;
    return name;
});

} // namespace
