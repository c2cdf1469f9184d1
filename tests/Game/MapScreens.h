/*
 * Each entry pairs a screen's name with a function that brings a ScreenTour to it. Entries that
 * need progress write it to the static GameState before they load the scene, so the scene starts
 * from it. Map entries end through SettledMap, while album entries load their scene for 0.5.
 */
#pragma once
// The map and the album in the situations a child meets them.
#include "GameScreens.h"
#include "Game/Scenes/MapScene.h"
#include "Game/Scenes/PhotoAlbumScene.h"
#include "Game/Scenes/SceneNames.h"
#include "Multiplication/App/Map/Map.h"
#include "Multiplication/App/Player/GameState.h"

namespace Hollowpine::Game::Testing {

using Multiplication::App::Player::GameState;

inline void Reach(int section, int level) { GameState::Progress().SetActiveSectionAndLevel(section, level, true); }

// The map once its walk or slide has ended.
inline void SettledMap(ScreenTour& tour) {
    tour.Load(MapSceneName, 0.1);
    // On a timeout the assertion returns from SettledMap alone; the entry that called it carries
    // on.
    ASSERT_TRUE(tour.app.RunUntil(
        [&] { return !tour.Find("MapCanvas")->GetComponent<Multiplication::App::Map::Map>()->Swiping().Value(); },
        5.0));
    tour.app.RunFrames(2);
}

inline const Screen MapScreens[] = {
    {"map-first", SettledMap},
    {"map-after-a-win",
     [](ScreenTour& tour) {
         Reach(1, 2);
         Reach(1, 3);
         SettledMap(tour);
     }},
    {"map-later-place",
     [](ScreenTour& tour) {
         Reach(6, 4);
         SettledMap(tour);
     }},
    {"map-after-a-place",
     [](ScreenTour& tour) {
         Reach(3, 6);
         Reach(4, 1);
         SettledMap(tour);
     }},
    {"map-x10-from-x12-progress",
     [](ScreenTour& tour) {
         // Section 12 is set before the mode changes, so the map loads in x10 with progress beyond
         // section 10.
         Reach(12, 3);
         GameState::Mode().SetValue(Multiplication::GameMode::x10);
         SettledMap(tour);
     }},
    {"map-help-hand",
     [](ScreenTour& tour) {
         SettledMap(tour);
         tour.app.RunFor(5.0);
     }},
    {"album-empty", [](ScreenTour& tour) { tour.Load(PhotoAlbumSceneName, 0.5); }},
    {"album-photos",
     [](ScreenTour& tour) {
         Reach(5, 2);
         tour.Load(PhotoAlbumSceneName, 0.5);
     }},
    {"progress-grid",
     [](ScreenTour& tour) {
         // 7 x 9 = 63 pairs get one right answer each; (7, 9) is the last, and this loop gives (8,
         // 1) none.
         for (int a = 1; a <= 7; ++a)
             for (int b = 1; b <= 9; ++b) Multiplication::App::Player::GameState::Statistics()->OnAnsweredCorrectly(a, b);
         tour.Load(PhotoAlbumSceneName, 0.5);
         Engine::SceneManager::ActiveScene().Find("ProgressView")->SetActive(true);
         tour.app.RunFor(0.5);
     }},
};

} // namespace Hollowpine::Game::Testing
