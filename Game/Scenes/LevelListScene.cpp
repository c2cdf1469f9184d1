#include "Game/Scenes/LevelListScene.h"

#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiFactory.h"
#include "Game/Scenes/CreditsScene.h"
#include "Game/Scenes/GameAssets.h"
#include "Game/Scenes/LevelScene.h"
#include "Infrastructure/Audio/SceneMusic.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/Scenes/Map/CoinsBar.h"
#include "Multiplication/Scenes/SceneLoading/LoadSceneButton.h"

#include <algorithm>
#include <vector>

namespace Hollowpine::Game {
namespace {

using Engine::Color;

void Build(Engine::Scene& scene) {
    using Multiplication::App::Player::GameState;
    const auto assets = GameAssets::Get();
    auto& canvas = Engine::Ui::CreateCanvas("LevelListCanvas", &scene);
    // The game opens on this list for now, so the title theme plays on the first visit.
    Infrastructure::Audio::SceneMusic::Add(canvas, "map_theme", "title_theme");
    Engine::Ui::CreateImage(canvas, "Background", {0, 0}, {1920, 1080}, Color::Rgb(0xE6F2E1));
    auto& title = Engine::Ui::CreateText(canvas, "Title", "Choose a level", {0, 470}, {1400, 110}, 80);
    title.color = Color::Rgb(0x2B3A55);

    auto& coinsCaption = Engine::Ui::CreateText(canvas, "CoinsCaption", "Coins", {700, 470}, {220, 100}, 48);
    coinsCaption.color = Color::Rgb(0x2B3A55);
    coinsCaption.alignment = Engine::TextAlignment::Right;
    auto& coins = Engine::Ui::CreateText(canvas, "Coins", "0", {870, 470}, {120, 100}, 64);
    coins.color = Color::Rgb(0xC98A00);
    auto& bar = coins.GetSceneObject().AddComponent<Multiplication::Scenes::Map::CoinsBar>();
    bar.player = assets.player;
    bar.label = &coins;

    // Who made the pictures, fonts and sounds (until the parents' area has a place for it).
    auto& credits =
        Engine::Ui::CreateButton(canvas, "CreditsButton", "Credits", {-810, 470}, {260, 110}, Color::Rgb(0xFFD166), 48);
    auto& showCredits = credits.GetSceneObject().AddComponent<Multiplication::Scenes::LoadSceneButton>();
    showCredits.sceneLoader = assets.sceneLoader;
    showCredits.sceneToLoad = CreditsSceneName;

    const auto& progress = GameState::Progress();
    const LevelDescriptor active(progress.ActiveSectionId(), progress.ActiveLevelId());
    const auto levels = LevelsOf(ConfigurationFor(GameState::Mode().Value()));
    auto& grid = Engine::Ui::CreateRect(canvas, "Levels", {0, -70}, {1840, 880});
    // One column per section, its levels from top to bottom; the keys stay large enough
    // for a child's finger (more than 12 mm on a 10-inch tablet).
    std::vector<std::vector<LevelDescriptor>> sections;
    for (const auto& level : levels) {
        if (sections.empty() || sections.back().front().SectionId() != level.SectionId()) sections.emplace_back();
        sections.back().push_back(level);
    }
    std::size_t tallest = 1;
    for (const auto& section : sections) tallest = std::max(tallest, section.size());
    const float columnWidth = std::min(230.0f, 1840.0f / static_cast<float>(std::max<std::size_t>(sections.size(), 1)));
    const float rowHeight = std::min(130.0f, 880.0f / static_cast<float>(tallest));
    const float left = -columnWidth * static_cast<float>(sections.size()) / 2 + columnWidth / 2;
    for (std::size_t column = 0; column < sections.size(); ++column) {
        for (std::size_t row = 0; row < sections[column].size(); ++row) {
            const auto& level = sections[column][row];
            const bool isActive = level == active;
            const Engine::Vector2 at{left + static_cast<float>(column) * columnWidth,
                                     440.0f - static_cast<float>(row) * rowHeight - rowHeight / 2};
            auto& button = Engine::Ui::CreateButton(grid, level.ToString(), level.ToString(), at,
                                                    {columnWidth - 14, rowHeight - 16},
                                                    isActive ? Color::Rgb(0xF28C38) : Color::Rgb(0xFFFFFF), 56);
            auto& load = button.GetSceneObject().AddComponent<Multiplication::Scenes::LoadSceneButton>();
            load.sceneLoader = assets.sceneLoader;
            load.sceneToLoad = LevelSceneName(level);
        }
    }
}

} // namespace

void RegisterLevelListScene() { Engine::SceneManager::Register(LevelListSceneName, Build); }

} // namespace Hollowpine::Game
