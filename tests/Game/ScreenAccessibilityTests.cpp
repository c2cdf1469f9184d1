// Every screen of the game, built headless at the 1920 x 1080 canvas and walked to as a
// child would: each text that shows reaches 4.5 : 1 against the pixels behind it and
// each control that can be tapped is at least 105 px on its short side.
#include "Engine/Render/Image.h"
#include "Game/Scenes/GameAssets.h"
#include "ScreenReadability.h"
#include "ScreenTour.h"

#include <cstdlib>
#include <functional>
#include <ostream>

namespace {

using namespace Hollowpine;
using Game::Testing::MultiplicationProblemType;
using Game::Testing::ScreenTour;

struct Screen {
    const char* name;
    std::function<void(ScreenTour&)> reach;
};

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

void Intro(ScreenTour& tour, const std::string& level) {
    tour.Load("Level" + level);
    tour.Tap("LevelCanvas/Stages/Intro/ContinueButton");
}

void TasksOfLevel(ScreenTour& tour, const std::string& level) {
    Intro(tour, level);
    if (tour.Find("LevelCanvas/Stages/Tutorial")) tour.Tap("LevelCanvas/Stages/Tutorial/ContinueButton");
}

// The first task written out and waiting.
void FirstTask(ScreenTour& tour, const std::string& level) {
    TasksOfLevel(tour, level);
    ASSERT_TRUE(tour.app.RunUntil([&] { return tour.Waiting() != nullptr; }, 15.0));
}

void Explanation(ScreenTour& tour, const std::string& level, MultiplicationProblemType kind) {
    TasksOfLevel(tour, level);
    tour.MissATaskOfKind(kind);
}

// Every task of the level's first action answered, the candy waiting for its tap.
void Candy(ScreenTour& tour) {
    TasksOfLevel(tour, "1.2");
    auto* candy = tour.Find("LevelCanvas/Stages/Actions/Action1/Candy/CandyButton");
    ASSERT_NE(candy, nullptr);
    for (int i = 0; i < 20 && !candy->ActiveInHierarchy(); ++i) {
        if (tour.Waiting() || tour.app.RunUntil([&] { return tour.Waiting() || candy->ActiveInHierarchy(); }, 15.0))
            if (!candy->ActiveInHierarchy()) tour.Answer(true);
    }
    tour.app.RunFor(0.8);
}

const Screen Screens[] = {
    {"level-list",
     [](ScreenTour& tour) {
         // A child part of the way: finished levels, the one to play, coins in the purse.
         Multiplication::App::Player::GameState::Progress().SetActiveSectionAndLevel(2, 3, true);
         Game::GameAssets::Get().player->AddGold(14);
         tour.Load(Game::LevelListSceneName);
     }},
    {"level-list-x10",
     [](ScreenTour& tour) {
         // The tables up to 10 have other sections and rows: another layout of the tiles.
         Multiplication::App::Player::GameState::Mode().SetValue(Multiplication::GameMode::x10);
         tour.Load(Game::LevelListSceneName);
     }},
    {"loading", [](ScreenTour& tour) { tour.Load("LoadingProgressScene", 0.2); }},
    {"credits", [](ScreenTour& tour) { tour.Load(Game::CreditsSceneName); }},
    {"gallery", [](ScreenTour& tour) { tour.Load(Game::GallerySceneName); }},
    {"cutscene",
     [](ScreenTour& tour) {
         tour.Load("Level1.2");
         ASSERT_TRUE(tour.app.RunUntil(
             [&] { return tour.Find("LevelCanvas/Stages/Intro/ContinueButton")->ActiveInHierarchy(); }, 10.0));
         tour.app.RunFrames(2);
     }},
    {"tutorial",
     [](ScreenTour& tour) {
         Intro(tour, "1.2");
         ASSERT_TRUE(tour.app.RunUntil(
             [&] { return tour.Find("LevelCanvas/Stages/Tutorial/ContinueButton")->ActiveInHierarchy(); }, 10.0));
         tour.app.RunFrames(2);
     }},
    {"choice-panel", [](ScreenTour& tour) { FirstTask(tour, "1.2"); }},
    {"keypad", [](ScreenTour& tour) { FirstTask(tour, "1.6"); }},
    {"keypad-new",
     [](ScreenTour& tour) {
         Game::GameAssets::Get().useNewKeyboard->SetValue(true);
         FirstTask(tour, "1.6");
     }},
    {"explanation-zero", [](ScreenTour& tour) { Explanation(tour, "1.2", MultiplicationProblemType::ZERO); }},
    {"explanation-one", [](ScreenTour& tour) { Explanation(tour, "1.3", MultiplicationProblemType::ONE); }},
    {"explanation-ten", [](ScreenTour& tour) { Explanation(tour, "1.4", MultiplicationProblemType::TEN); }},
    {"explanation-eleven", [](ScreenTour& tour) { Explanation(tour, "10.2", MultiplicationProblemType::ELEVEN); }},
    {"explanation-other", [](ScreenTour& tour) { Explanation(tour, "2.2", MultiplicationProblemType::DEFAULT); }},
    {"explanation-last-life",
     [](ScreenTour& tour) {
         // Three misses of one task: the last explanation brings the koala to comfort the child.
         TasksOfLevel(tour, "1.2");
         for (int miss = 0; miss < 3; ++miss) {
             tour.Answer(false);
             if (miss < 2) tour.CloseExplanation();
         }
         auto* modal =
             tour.Find("LevelCanvas/TaskPanel/ErrorModal")->GetComponent<Game::Testing::TP::MultiplicationErrorModal>();
         ASSERT_TRUE(tour.app.RunUntil([&] { return modal->IsWaitingForClose(); }, 15.0));
         tour.app.RunFor(0.6);
     }},
    {"candy", Candy},
    {"well-done",
     [](ScreenTour& tour) {
         Candy(tour);
         tour.Tap("LevelCanvas/Stages/Actions/Action1/Candy/CandyButton");
         ASSERT_TRUE(
             tour.app.RunUntil([&] { return tour.Find("LevelCanvas/Stages/WellDone")->ActiveInHierarchy(); }, 10.0));
         tour.app.RunFor(0.5);
     }},
    {"photo",
     [](ScreenTour& tour) {
         TasksOfLevel(tour, "1.7");
         auto* photo = tour.Find("LevelCanvas/Stages/Photo");
         ASSERT_NE(photo, nullptr);
         // Answers whatever comes and lets each candy pay by itself, until the photo shows.
         ASSERT_TRUE(tour.app.RunUntil(
             [&] {
                 if (tour.Waiting()) tour.Answer(true);
                 return photo->ActiveInHierarchy();
             },
             60.0));
         tour.app.RunFor(1.0);
     }},
};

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
