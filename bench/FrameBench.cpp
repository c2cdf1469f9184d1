// The cost of drawing a busy screen: the gallery plus 300 more widgets and 100 more
// world sprites, at 1920 x 1080 into the headless software surface (every pixel is
// drawn on the CPU, so this is the slow case), every frame drawn. And the cost of a
// frame of the same screen held still (its particle effects and its looping timeline
// stopped), when nothing is drawn. Reports the median and the 99th percentile of the CPU time of one frame, the
// frames drawn, and the peak resident memory of the run.
#include "Engine/Core/Application.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/IRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/SceneRenderer.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/UiFactory.h"
#include "Game/Application/Presentation.h"
#include "Game/Scenes/GalleryScene.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace {

double ThreadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// 300 widgets in a grid over the canvas, a third each images, texts and buttons
// (every tenth a toggle instead), half transparent so that the gallery stays visible.
void AddWidgets(Engine::SceneObject& canvas) {
    auto& layer = Engine::Ui::CreateRect(canvas, "Bench Widgets", {0, 0}, {1920, 1080});
    for (int i = 0; i < 300; ++i) {
        const Engine::Vector2 at{-900.0f + static_cast<float>(i % 20) * 95.0f, 480.0f - static_cast<float>(i / 20) * 68.0f};
        const std::string name = "Widget " + std::to_string(i);
        if (i % 10 == 9) {
            (void)Engine::Ui::CreateToggle(layer, name, at, {40, 40});
        } else if (i % 3 == 0) {
            auto& image = Engine::Ui::CreateImage(layer, name, at, {80, 50}, Engine::Color(0.3f, 0.5f, 0.8f, 0.35f));
            if (i % 2 == 0) {
                image.fillMethod = Engine::FillMethod::Radial360;
                image.SetFillAmount(static_cast<float>(i % 7) / 7.0f + 0.1f);
            }
        } else if (i % 3 == 1) {
            auto& text = Engine::Ui::CreateText(layer, name, std::to_string(i % 13) + " × 7", at, {90, 50}, 26);
            text.color = Engine::Color(0.1f, 0.1f, 0.1f, 0.6f);
        } else {
            auto& button = Engine::Ui::CreateButton(layer, name, "OK", at, {80, 50}, Engine::Color(1, 0.8f, 0.4f, 0.5f));
            (void)button;
        }
    }
}

void AddSprites(Engine::IRenderer& renderer) {
    Engine::RgbaImage pixels(32, 32, {255, 255, 255, 255});
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if ((x - 16) * (x - 16) + (y - 16) * (y - 16) > 225) pixels.Set(x, y, {0, 0, 0, 0});
    const auto texture = renderer.CreateTexture(pixels);
    auto& root = Engine::CreateObject("Bench Sprites");
    for (int i = 0; i < 100; ++i) {
        auto& object = root.CreateChild("Sprite " + std::to_string(i));
        object.GetTransform().SetPosition({-8.0f + static_cast<float>(i % 20) * 0.85f, -3.0f + static_cast<float>(i / 20) * 1.2f, 0});
        object.GetTransform().SetLocalEulerAngles({0, 0, static_cast<float>(i * 17 % 360)});
        auto& sprite = object.AddComponent<Engine::SpriteRenderer>();
        sprite.sprite = Engine::Sprite{.texture = texture, .size = {0.7f, 0.7f}};
        sprite.color = Engine::Color(0.9f, 0.4f, 0.5f, 0.8f);
        sprite.sortingOrder = i % 3;
    }
}

enum class Motion { EveryFrameDrawn, Still };

void MeasureGallery(benchmark::State& state, Motion motion) {
    Engine::Application app;
    std::string error;
    // A folder for a picture of the measured screen, when asked for one.
    const char* shotDir = std::getenv("HP_FRAME_BENCH_SCREENSHOT");
    const bool wantShot = shotDir && *shotDir;
    const std::filesystem::path shots = wantShot ? std::filesystem::path(shotDir) : std::filesystem::temp_directory_path();
    auto presentation = Hollowpine::Game::Presentation::Start(
        Hollowpine::Game::PresentationOptions{.headless = true, .fullscreen = false, .screenshotDir = shots.string(),
                                              .width = 1920, .height = 1080},
        error);
    if (!presentation) {
        state.SkipWithError(error.c_str());
        return;
    }
    Hollowpine::Game::RegisterGalleryScene();
    (void)Engine::SceneManager::LoadSceneAsync(Hollowpine::Game::GallerySceneName);
    app.RunUntil([] { return Engine::SceneManager::ActiveScene().Name() == Hollowpine::Game::GallerySceneName; }, 5.0);
    for (Engine::Canvas* canvas : Engine::Canvas::RootCanvasesInDrawOrder()) {
        AddWidgets(canvas->GetSceneObject());
        break;
    }
    AddSprites(presentation->Renderer());
    if (motion == Motion::Still)
        for (auto& root : Engine::SceneManager::ActiveScene().RootObjects()) {
            for (auto* effect : root->GetComponentsInChildren<Engine::ParticleSystem>()) effect->Stop(true);
            for (auto* player : root->GetComponentsInChildren<Engine::TimelinePlayer>()) player->Stop();
        }
    app.RunFrames(10);  // first layouts and rasterizing are not the steady state

    std::vector<double> frames;
    frames.reserve(4096);
    const std::uint64_t drawnBefore = presentation->Scenes().DrawnFrames();
    for (auto _ : state) {
        if (motion == Motion::EveryFrameDrawn) presentation->Scenes().Invalidate();
        const double start = ThreadCpuMilliseconds();
        app.RunFrame();
        frames.push_back(ThreadCpuMilliseconds() - start);
    }
    std::sort(frames.begin(), frames.end());
    const auto at = [&frames](double q) {
        return frames[std::min(frames.size() - 1, static_cast<std::size_t>(q * static_cast<double>(frames.size())))];
    };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["frames_drawn"] = static_cast<double>(presentation->Scenes().DrawnFrames() - drawnBefore);
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
    if (wantShot && motion == Motion::EveryFrameDrawn) (void)presentation->SaveScreenshot("frame-bench");
}

void GalleryFrame(benchmark::State& state) { MeasureGallery(state, Motion::EveryFrameDrawn); }
void StillGalleryFrame(benchmark::State& state) { MeasureGallery(state, Motion::Still); }

BENCHMARK(GalleryFrame)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(StillGalleryFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
