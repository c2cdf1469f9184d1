#include "Game/Scenes/LoadingScene.h"

#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiFactory.h"
#include "Game/Scenes/GameAssets.h"
#include "Game/Scenes/ProceduralArt.h"
#include "Infrastructure/App/Variables/Bindings/BindFillAmountToGlobalVariable.h"
#include "Multiplication/Scenes/SceneLoading/LoadingScreen.h"

namespace Hollowpine::Game {
namespace {

struct Picture {
    const char* name;
    Engine::Color sky;
    Engine::Color ground;
    const char* caption;
    Engine::Color captionColor;
};

// Places along the koala's journey.
const Picture Pictures[] = {
    {"Forest", Engine::Color::Rgb(0xBFE3F2), Engine::Color::Rgb(0x6FAE5C), "Off to the eucalyptus forest", Engine::Color::Rgb(0x2B3A55)},
    {"River", Engine::Color::Rgb(0xCDE8F6), Engine::Color::Rgb(0x4F9FD1), "Down by the river", Engine::Color::Rgb(0x2B3A55)},
    {"Beach", Engine::Color::Rgb(0xFCE9C0), Engine::Color::Rgb(0xF2C572), "A sunny day at the beach", Engine::Color::Rgb(0x2B3A55)},
    {"NightSky", Engine::Color::Rgb(0x2D3566), Engine::Color::Rgb(0x1D2345), "Counting the stars", Engine::Color::Rgb(0xFFFFFF)},
};

void Build(Engine::Scene& scene) {
    const auto assets = GameAssets::Get();
    auto& canvas = Engine::Ui::CreateCanvas("LoadingCanvas", &scene);

    auto& screen = Engine::Ui::CreateRect(canvas, "LoadingScreen", {0, 0}, {1920, 1080});
    auto& images = Engine::Ui::CreateRect(screen, "Images", {0, 0}, {1920, 1080});
    const auto sun = Art::MakeTexture(Art::Round(128));
    for (const auto& picture : Pictures) {
        auto& place = Engine::Ui::CreateImage(images, picture.name, {0, 0}, {1920, 1080}, picture.sky).GetSceneObject();
        Engine::Ui::CreateImage(place, "Ground", {0, -340}, {1920, 400}, picture.ground);
        Engine::Ui::CreateImage(place, "Sun", {620, 300}, {160, 160}, Engine::Color::Rgb(0xFFD75E)).sprite =
            Engine::UiSprite{{}, sun, Engine::Color::White()};
        Engine::Ui::CreateText(place, "Caption", picture.caption, {0, 120}, {1600, 120}, 72).color =
            picture.captionColor;
        place.SetActive(false);
    }
    screen.AddComponent<Multiplication::Scenes::LoadingScreen>().imagesContainer = &images;

    Engine::Ui::CreateImage(screen, "ProgressTrack", {0, -420}, {1200, 56}, Engine::Color::Rgb(0xFFFFFF, 0.6f));
    auto& fill = Engine::Ui::CreateImage(screen, "ProgressFill", {0, -420}, {1180, 40}, Engine::Color::Rgb(0xF28C38));
    fill.fillMethod = Engine::FillMethod::Horizontal;
    fill.SetFillAmount(0);
    auto& binding =
        fill.GetSceneObject().AddComponent<Infrastructure::App::Variables::Bindings::BindFillAmountToGlobalVariable>();
    binding.image = &fill;
    binding.variable = assets.loadingProgress;
}

} // namespace

void RegisterLoadingScene() { Engine::SceneManager::Register(LoadingSceneName, Build); }

} // namespace Hollowpine::Game
