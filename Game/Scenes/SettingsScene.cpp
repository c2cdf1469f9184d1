/*
 * Builds the settings screen: a plain landscape, a title and one panel with the language menu, its
 * caption and a hint. Storing and applying the choice is left to CreateLanguageMenu. Build asks
 * which scene led here and gives that one name to both the back button and the back key, so the
 * two ways out agree.
 */
#include "Game/Scenes/LanguageMenu.h"
#include "Game/Scenes/SettingsScene.h"

#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiFactory.h"
#include "Game/Scenes/BackKeyLoadsScene.h"
#include "Game/Scenes/GameAssets.h"
#include "Game/Scenes/LevelScene.h"
#include "Game/Scenes/Places.h"
#include "Game/Scenes/SceneNames.h"
#include "Game/Scenes/StartUpSceneAssets.h"
#include "Game/Scenes/Scenery.h"
#include "Multiplication/Scenes/SceneLoading/LoadSceneButton.h"
#include "Multiplication/UI/Kit.h"
#include "Multiplication/UI/Palette.h"
#include "Multiplication/UI/ScreenTexts.h"

#include <memory>

namespace Hollowpine::Game {
namespace {

namespace UI = Multiplication::UI;
using UI::Palette;

// Fills the upper part of the panel. Positions count from the panel's centre, so the caption at
// 170 covers 125 to 215, within the panel's upper edge at 260, and the menu hangs below it at 40.
// Build places the hint at -120, so a taller menu needs that moved too.
void BuildLanguageMenu(Engine::SceneObject& panel, const Palette& palette) {
    UI::ScreenTexts::Show(UI::CreateLabel(panel, "LanguageCaption", "", {0, 170}, {900, 90}, palette.TypeSize("heading"),
                                          palette["ink"], Engine::FontWeight::Bold),
                          UI::ScreenTexts::Entry("Settings", "Language"));
    (void)CreateLanguageMenu(panel, {0, 40});
}

void Build(Engine::Scene& scene) {
    const Palette& palette = Palette::Game();
    auto& canvas = Engine::Ui::CreateCanvas("SettingsCanvas", &scene);
    // The first section's landscape only: the two false arguments leave out the friend and the
    // props, so nothing competes with the menu.
    BuildScenery(canvas, Places::ForSection(1), false, false);

    auto& banner = UI::CreatePanel(canvas, "TitlePanel", {0, 440}, {900, 130}).GetSceneObject();
    UI::ScreenTexts::Show(UI::CreateLabel(banner, "Title", "", {0, 2}, {820, 110}, palette.TypeSize("title"),
                                          palette["ink"], Engine::FontWeight::Bold),
                          UI::ScreenTexts::Entry("Settings", "Title"));

    auto& panel = UI::CreatePanel(canvas, "Panel", {0, -20}, {1100, 520}).GetSceneObject();
    BuildLanguageMenu(panel, palette);
    UI::ScreenTexts::Show(UI::CreateLabel(panel, "LanguageHint", "", {0, -120}, {960, 70}, palette.TypeSize("body"),
                                          palette["inkSoft"]),
                          UI::ScreenTexts::Entry("Settings", "LanguageHint"));

    // Large enough for a small finger: 150 px on the 1920 x 1080 canvas.
    auto& back = UI::CreateKitButton(canvas, "BackButton", "", {-840, 440}, {150, 150}, UI::KitButton::Back, 0.0f);
    // Back where the settings were opened (the title when they were the run's first screen).
    const std::string cameFrom = SceneCameFrom(SettingsSceneName, TitleSceneName);
    auto& load = back.GetSceneObject().AddComponent<Multiplication::Scenes::LoadSceneButton>();
    load.sceneLoader = ShellAssets::Get().loader;
    // The name was worked out once, while the scene was built, so it stays the same for as long as
    // the screen is open.
    load.sceneToLoad = cameFrom;
    canvas.AddComponent<BackKeyLoadsScene>().sceneName = cameFrom;
}

} // namespace

// Registered under the same constant that Build passes to SceneCameFrom; the two have to stay the
// same name.
void RegisterSettingsScene() { Engine::SceneManager::Register(SettingsSceneName, Build); }

} // namespace Hollowpine::Game
