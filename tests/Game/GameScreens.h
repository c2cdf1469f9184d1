#pragma once
// Every screen of the game and the way a child gets to it, for the checks that walk them
// all (readability, every language).
#include "Game/Scenes/GameAssets.h"
#include "ScreenTour.h"

#include <functional>
#include <ostream>
#include <string>

namespace Hollowpine::Game::Testing {

struct Screen {
    const char* name;
    std::function<void(ScreenTour&)> reach;
};

inline void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

inline void Intro(ScreenTour& tour, const std::string& level) {
    tour.Load("Level" + level);
    tour.Tap("LevelCanvas/Stages/Intro/ContinueButton");
}

inline void TasksOfLevel(ScreenTour& tour, const std::string& level) {
    Intro(tour, level);
    if (tour.Find("LevelCanvas/Stages/Tutorial")) tour.Tap("LevelCanvas/Stages/Tutorial/ContinueButton");
}

// The first task written out and waiting.
inline void FirstTask(ScreenTour& tour, const std::string& level) {
    TasksOfLevel(tour, level);
    ASSERT_TRUE(tour.app.RunUntil([&] { return tour.Waiting() != nullptr; }, 15.0));
}

inline void Explanation(ScreenTour& tour, const std::string& level, MultiplicationProblemType kind) {
    TasksOfLevel(tour, level);
    tour.MissATaskOfKind(kind);
}

// Every task of the level's first action answered, the candy waiting for its tap.
inline void Candy(ScreenTour& tour) {
    TasksOfLevel(tour, "1.2");
    auto* candy = tour.Find("LevelCanvas/Stages/Actions/Action1/Candy/CandyButton");
    ASSERT_NE(candy, nullptr);
    for (int i = 0; i < 20 && !candy->ActiveInHierarchy(); ++i) {
        if (tour.Waiting() || tour.app.RunUntil([&] { return tour.Waiting() || candy->ActiveInHierarchy(); }, 15.0))
            if (!candy->ActiveInHierarchy()) tour.Answer(true);
    }
    tour.app.RunFor(0.8);
}

// The photo of the first section, after every task of its last level.
inline void Photo(ScreenTour& tour) {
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
}

inline const Screen Screens[] = {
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
             tour.Find("LevelCanvas/TaskPanel/ErrorModal")->GetComponent<TP::MultiplicationErrorModal>();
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
    {"photo", Photo},
    {"gum-ball",
     [](ScreenTour& tour) {
         // The first section's friend has a prize in its gum-ball machine, after the photo.
         Photo(tour);
         tour.Tap("LevelCanvas/Stages/Photo/ContinueButton");
         ASSERT_TRUE(tour.app.RunUntil([&] { return tour.Find("LevelCanvas/Stages/GumBall")->ActiveInHierarchy(); }, 10.0));
         tour.app.RunFor(0.5);
     }},
};


} // namespace Hollowpine::Game::Testing
