#include "Game/Scenes/LevelListScene.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiFactory.h"
#include "Game/Scenes/BackKeyLoadsScene.h"
#include "Game/Scenes/CreditsScene.h"
#include "Game/Scenes/GameAssets.h"
#include "Game/Scenes/LevelScene.h"
#include "Game/Scenes/Places.h"
#include "Game/Scenes/SceneNames.h"
#include "Game/Scenes/Scenery.h"
#include "Game/Scenes/SettingsScene.h"
#include "Game/Scenes/StartUpSceneAssets.h"
#include "Infrastructure/Audio/SceneMusic.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/Scenes/Map/CoinsBar.h"
#include "Multiplication/Scenes/SceneLoading/LoadSceneButton.h"
#include "Multiplication/UI/Kit.h"
#include "Multiplication/UI/Palette.h"
#include "Multiplication/UI/Pictures.h"
#include "Multiplication/UI/ScreenTexts.h"

#include <algorithm>
#include <vector>

namespace Hollowpine::Game {
namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Multiplication::UI::KitButton;
using Multiplication::UI::Palette;
namespace Pictures = Multiplication::UI::Pictures;
namespace UI = Multiplication::UI;

// The grid of levels fills the canvas below the title row and the friends' row.
constexpr float GridTop = 300.0f;
constexpr float GridBottom = -525.0f;
constexpr float GridWidth = 1840.0f;
constexpr float FriendsY = 352.0f;

void BuildTopRow(SceneObject& canvas, const GameAssets& assets) {
    const auto& palette = Palette::Game();
    auto& banner = UI::CreatePanel(canvas, "TitlePanel", {0, 462}, {760, 130}).GetSceneObject();
    UI::ScreenTexts::Show(UI::CreateLabel(banner, "Title", "", {0, 2}, {690, 110}, palette.TypeSize("title"),
                                          palette["ink"], Engine::FontWeight::Bold),
                          UI::ScreenTexts::Entry("LevelList", "Title"));

    // The purse: a coin and the count on a paper pill.
    auto& pill = UI::CreatePanel(canvas, "CoinsPanel", {790, 462}, {300, 130}).GetSceneObject();
    auto& coin = Engine::Ui::CreateImage(pill, "Coin", {-80, 2}, {96, 96});
    coin.SetSprite(Pictures::FromSet("coins/coin.svg"));
    coin.preserveAspect = true;
    coin.raycastTarget = false;
    auto& coins = UI::CreateLabel(pill, "Coins", "0", {50, 0}, {150, 110}, palette.TypeSize("display") - 32,
                                  palette["ink"], Engine::FontWeight::Bold);
    auto& bar = coins.GetSceneObject().AddComponent<Multiplication::Scenes::Map::CoinsBar>();
    bar.player = assets.player;
    bar.label = &coins;

    // Who made the pictures, fonts and sounds (until the parents' area has a place for it).
    auto& credits = UI::CreateKitButton(canvas, "CreditsButton", " ", {-770, 462}, {345, 112}, KitButton::Main,
                                        palette.TypeSize("button") - 4);
    UI::ScreenTexts::ShowOn(credits, UI::ScreenTexts::Entry("LevelList", "Credits"));
    auto& showCredits = credits.GetSceneObject().AddComponent<Multiplication::Scenes::LoadSceneButton>();
    // Behind the parental gate, like everything of the parents' section.
    showCredits.sceneLoader = ShellAssets::Get().loader;
    showCredits.sceneToLoad = CreditsSceneName;

    // The parents' settings (the language), between the title and the purse.
    auto& settings = UI::CreateKitButton(canvas, "SettingsButton", " ", {510, 462}, {230, 112}, KitButton::Plain,
                                         palette.TypeSize("button") - 8);
    UI::ScreenTexts::ShowOn(settings, UI::ScreenTexts::Entry("LevelList", "Settings"));
    auto& showSettings = settings.GetSceneObject().AddComponent<Multiplication::Scenes::LoadSceneButton>();
    showSettings.sceneLoader = ShellAssets::Get().loader;
    showSettings.sceneToLoad = SettingsSceneName;
}

// A level before the active one has been finished (the progress never moves backwards).
bool IsBefore(const LevelDescriptor& level, const LevelDescriptor& active) {
    return level.SectionId() < active.SectionId() ||
           (level.SectionId() == active.SectionId() && level.LevelId() < active.LevelId());
}

// One tile: white ahead, yellow for the level to play now, green with a star once finished.
void BuildTile(SceneObject& grid, const LevelDescriptor& level, Vector2 at, float size, bool active, bool finished,
               const GameAssets& assets) {
    const auto& palette = Palette::Game();
    const auto face = active ? palette["sun"] : finished ? palette["go"] : palette["white"];
    auto& button = UI::CreateKitButton(grid, level.ToString(), level.ToString(), at, {size, size}, KitButton::Key,
                                       palette.TypeSize("body") + 4, face);
    if (finished) {
        auto& star = Engine::Ui::CreateImage(button.GetSceneObject(), "Finished", {size * 0.36f, size * 0.36f},
                                             {size * 0.42f, size * 0.42f});
        star.SetSprite(Pictures::FromSet("stars/star.svg"));
        star.preserveAspect = true;
        star.raycastTarget = false;
    }
    auto& load = button.GetSceneObject().AddComponent<Multiplication::Scenes::LoadSceneButton>();
    load.sceneLoader = assets.sceneLoader;
    load.sceneToLoad = LevelSceneName(level);
}

void Build(Engine::Scene& scene) {
    using Multiplication::App::Player::GameState;
    const auto assets = GameAssets::Get();
    const auto& progress = GameState::Progress();
    const LevelDescriptor active(progress.ActiveSectionId(), progress.ActiveLevelId());

    auto& canvas = Engine::Ui::CreateCanvas("LevelListCanvas", &scene);
    // A development screen, opened from the command line (the screens it opens lead back
    // to it): Escape leaves it for the title.
    if (Engine::SceneManager::IsRegistered(TitleSceneName))
        canvas.AddComponent<BackKeyLoadsScene>().sceneName = TitleSceneName;
    // The game opens on this list for now, so the title theme plays on the first visit.
    Infrastructure::Audio::SceneMusic::Add(canvas, "map_theme", "title_theme");
    // The list stands in the place the child has reached.
    BuildScenery(canvas, Places::ForSection(active.SectionId()), false, false);
    BuildTopRow(canvas, assets);

    // One column per section under its friend, its levels from top to bottom; the tiles
    // stay square and large enough for a child's finger (more than 12 mm on a 10-inch tablet).
    const auto levels = LevelsOf(ConfigurationFor(GameState::Mode().Value()));
    std::vector<std::vector<LevelDescriptor>> sections;
    for (const auto& level : levels) {
        if (sections.empty() || sections.back().front().SectionId() != level.SectionId()) sections.emplace_back();
        sections.back().push_back(level);
    }
    std::size_t tallest = 1;
    for (const auto& section : sections)
        tallest = std::max(tallest, section.size());
    const float columnPitch =
        std::min(170.0f, GridWidth / static_cast<float>(std::max<std::size_t>(sections.size(), 1)));
    const float rowPitch = std::min(150.0f, (GridTop - GridBottom) / static_cast<float>(tallest));
    const float tile = std::min(columnPitch, rowPitch) - 8.0f;
    if (tile < 105.0f) Engine::Log::Warning("[LevelList]: the level tiles are smaller than a child's finger");
    const float left = -columnPitch * static_cast<float>(sections.size()) / 2 + columnPitch / 2;

    auto& friends = Engine::Ui::CreateRect(canvas, "Friends", {0, FriendsY}, {GridWidth, 90});
    auto& grid = Engine::Ui::CreateRect(canvas, "Levels", {0, 0}, {1920, 1080});
    for (std::size_t column = 0; column < sections.size(); ++column) {
        const float x = left + static_cast<float>(column) * columnPitch;
        const auto& place = Places::ForSection(sections[column].front().SectionId());
        CreateStandingPicture(friends, "Friend" + std::to_string(column + 1), Pictures::FromSet(place.friendPicture),
                              {x, -42}, 84);
        for (std::size_t row = 0; row < sections[column].size(); ++row) {
            const auto& level = sections[column][row];
            const Vector2 at{x, GridTop - static_cast<float>(row) * rowPitch - rowPitch / 2};
            BuildTile(grid, level, at, tile, level == active, IsBefore(level, active), assets);
        }
    }
}

} // namespace

void BuildLevelListScene(Engine::Scene& scene) { Build(scene); }

void RegisterLevelListScene() { Engine::SceneManager::Register(LevelListSceneName, Build); }

} // namespace Hollowpine::Game
