/*
 * Builds the loading screen: a hidden picture for each place, the koala, and a progress bar on top
 * of a track. LoadingScreen receives the container of the pictures, and the bar follows the shared
 * loadingProgress variable through a binding, so no code here drives either of them after the
 * build.
 */
#include "Game/Scenes/LoadingScene.h"

#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiFactory.h"
#include "Game/Scenes/GameAssets.h"
#include "Game/Scenes/Places.h"
#include "Game/Scenes/Scenery.h"
#include "Infrastructure/App/Variables/Bindings/BindFillAmountToGlobalVariable.h"
#include "Multiplication/Scenes/SceneLoading/LoadingScreen.h"
#include "Multiplication/UI/Kit.h"
#include "Multiplication/UI/KoalaFigure.h"
#include "Multiplication/UI/Palette.h"
#include "Multiplication/UI/Pictures.h"
#include "Multiplication/UI/ScreenTexts.h"

namespace Hollowpine::Game {
namespace {

namespace UI = Multiplication::UI;

// One picture per place of the koala's journey, each with its line; the loading screen
// shows one of them at random. Only the one shown is ever drawn.
void BuildPlace(Engine::SceneObject& images, const Place& place) {
    const auto& palette = UI::Palette::Game();
    auto& picture = Engine::Ui::CreateRect(images, place.id, {0, 0}, {1920, 1080});
    BuildScenery(picture, place);
    auto& banner = UI::CreatePanel(picture, "CaptionPanel", {0, 300}, {1300, 170}).GetSceneObject();
    // The label is created empty; its text comes from the "Loading" table under the place's id, so
    // a new place needs an entry there.
    UI::ScreenTexts::Show(UI::CreateLabel(banner, "Caption", "", {0, 4}, {1200, 120}, palette.TypeSize("title"),
                                          palette["ink"], Engine::FontWeight::Bold),
                          UI::ScreenTexts::Entry("Loading", place.id));
    // Each picture starts hidden, so none shows until one is chosen from the container.
    picture.SetActive(false);
}

void Build(Engine::Scene& scene) {
    const auto assets = GameAssets::Get();
    auto& canvas = Engine::Ui::CreateCanvas("LoadingCanvas", &scene);

    auto& screen = Engine::Ui::CreateRect(canvas, "LoadingScreen", {0, 0}, {1920, 1080});
    auto& images = Engine::Ui::CreateRect(screen, "Images", {0, 0}, {1920, 1080});
    for (const auto& place : Places::All())
        BuildPlace(images, place);
    // Without any places the picture for section 1 stands in, so the container has at least one
    // child to choose from.
    if (Places::All().empty()) BuildPlace(images, Places::ForSection(1));
    screen.AddComponent<Multiplication::Scenes::LoadingScreen>().imagesContainer = &images;
    UI::KoalaFigure::Build(screen, "Koala", {-770, -250}, 440);

    auto& track = Engine::Ui::CreateImage(screen, "ProgressTrack", {0, -440}, {1000, 56});
    track.SetSprite(UI::Pictures::Ours("interface/progress_track.svg"));
    track.raycastTarget = false;
    // The fill has the same position and size as the track, so its filled part covers the track
    // exactly; change both together.
    auto& fill = Engine::Ui::CreateImage(screen, "ProgressFill", {0, -440}, {1000, 56});
    fill.SetSprite(UI::Pictures::Ours("interface/progress_fill.svg"));
    fill.raycastTarget = false;
    fill.fillMethod = Engine::FillMethod::Horizontal;
    // The bar starts empty, so a full one does not flash up before the binding passes on a value.
    fill.SetFillAmount(0);
    auto& binding =
        fill.GetSceneObject().AddComponent<Infrastructure::App::Variables::Bindings::BindFillAmountToGlobalVariable>();
    binding.image = &fill;
    binding.variable = assets.loadingProgress;
}

} // namespace

void RegisterLoadingScene() { Engine::SceneManager::Register(LoadingSceneName, Build); }

} // namespace Hollowpine::Game
