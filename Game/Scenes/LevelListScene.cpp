#include "Game/Scenes/LevelListScene.h"

#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiFactory.h"
#include "Game/Scenes/GameAssets.h"
#include "Game/Scenes/LevelScene.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/Scenes/Map/CoinsBar.h"
#include "Multiplication/Scenes/SceneLoading/LoadSceneButton.h"

#include <algorithm>

namespace Hollowpine::Game {
namespace {

using Engine::Color;

void Build(Engine::Scene& scene) {
    using Multiplication::App::Player::GameState;
    const auto assets = GameAssets::Get();
    auto& canvas = Engine::Ui::CreateCanvas("LevelListCanvas", &scene);
    Engine::Ui::CreateImage(canvas, "Background", {0, 0}, {1920, 1080}, Color::Rgb(0xE6F2E1));
    auto& title = Engine::Ui::CreateText(canvas, "Title", "Choose a level", {0, 470}, {1400, 110}, 80);
    title.color = Color::Rgb(0x2B3A55);

    auto& coins = Engine::Ui::CreateText(canvas, "Coins", "0", {820, 470}, {200, 100}, 64);
    coins.color = Color::Rgb(0xC98A00);
    auto& bar = coins.GetSceneObject().AddComponent<Multiplication::Scenes::Map::CoinsBar>();
    bar.player = assets.player;
    bar.label = &coins;

    const auto& progress = GameState::Progress();
    const LevelDescriptor active(progress.ActiveSectionId(), progress.ActiveLevelId());
    const auto levels = LevelsOf(ConfigurationFor(GameState::Mode().Value()));
    auto& grid = Engine::Ui::CreateRect(canvas, "Levels", {0, -60}, {1800, 860});
    // One row per section.
    int row = -1;
    int column = 0;
    int lastSection = 0;
    const int sections = levels.empty() ? 1 : levels.back().SectionId();
    const float rowHeight = std::min(100.0f, 860.0f / static_cast<float>(sections));
    for (const auto& level : levels) {
        if (level.SectionId() != lastSection) {
            lastSection = level.SectionId();
            ++row;
            column = 0;
        }
        const bool isActive = level == active;
        const Engine::Vector2 at{-800.0f + column * 150.0f, 400.0f - row * rowHeight - rowHeight / 2};
        auto& button = Engine::Ui::CreateButton(grid, level.ToString(), level.ToString(), at, {136, rowHeight - 12},
                                                isActive ? Color::Rgb(0xF28C38) : Color::Rgb(0xFFFFFF));
        auto& load = button.GetSceneObject().AddComponent<Multiplication::Scenes::LoadSceneButton>();
        load.sceneLoader = assets.sceneLoader;
        load.sceneToLoad = LevelSceneName(level);
        ++column;
    }
}

} // namespace

void RegisterLevelListScene() { Engine::SceneManager::Register(LevelListSceneName, Build); }

} // namespace Hollowpine::Game
