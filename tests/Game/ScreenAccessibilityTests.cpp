// Every screen of the game, built headless at the 1920 x 1080 canvas and walked to as a
// child would: each text that shows reaches 4.5 : 1 against the pixels behind it and
// each control that can be tapped is at least 105 px on its short side.
#include "Engine/Render/Image.h"
#include "Game/Scenes/GameAssets.h"
#include "ScreenReadability.h"
#include "GameScreens.h"
#include "ScreenTour.h"

#include <cstdlib>
#include <functional>
#include <ostream>

namespace {

using namespace Hollowpine;
using Game::Testing::Screen;
using Game::Testing::Screens;
using Game::Testing::ScreenTour;

class ScreenAccessibilityTest : public ::testing::TestWithParam<Screen> {};

// What the screens' builders read: a picture, a text, a colour or a place they name and
// the content lacks is reported under one of these.
bool IsContentWarning(const std::string& line) {
    for (const char* source : {"[PictureCache]", "[ScreenTexts]", "[Palette]", "[Places]", "[KoalaFigure]"})
        if (line.find(source) != std::string::npos) return true;
    return false;
}

TEST_P(ScreenAccessibilityTest, EveryTextReadsAndEveryControlFitsAFinger) {
    std::vector<std::string> warnings;
    const auto listener = Engine::Log::AddListener([&](const Engine::LogLine& line) {
        if (line.level != Engine::LogLevel::Information && IsContentWarning(line.message))
            warnings.push_back(line.message);
    });
    ScreenTour tour;
    GetParam().reach(tour);
    if (HasFatalFailure()) return;
    const auto report = Game::Testing::CheckReadability(GetParam().name, tour.scene);
    for (const auto& problem : report.problems)
        ADD_FAILURE() << problem;
    // A screen whose texts were all hidden or clipped would pass without being looked at.
    EXPECT_GT(report.textsChecked, 0) << GetParam().name;
    Engine::Log::RemoveListener(listener);
    for (const auto& warning : warnings)
        ADD_FAILURE() << GetParam().name << ": " << warning;
    RecordProperty("texts", report.textsChecked);
    RecordProperty("controls", report.controlsChecked);
    // Pictures of the screens at the canvas's own size, when asked for.
    if (const char* folder = std::getenv("HP_SCREEN_PICTURES"); folder && *folder)
        Engine::SavePng(tour.renderer.ReadPixels(), std::string(folder) + "/" + GetParam().name + "-1920x1080.png");
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenAccessibilityTest, ::testing::ValuesIn(Screens), [](const auto& info) {
    std::string name;
    for (const char c : std::string(info.param.name))
        if (c != '-') name += c;
    return name;
});

} // namespace
