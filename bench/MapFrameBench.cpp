// The cost of the map at 1920 x 1080 in the headless software surface (every pixel drawn
// on the CPU): a frame drawn in full every time (the worst case, as during a slide), a
// frame of the settled map (drawn only when something changed: the koala's blink), and
// the time from asking for the map to its first drawn frame (building all twelve places,
// rasterizing their pictures). Reports the median and the 99th percentile of the CPU
// time of one frame and the frames drawn.
#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/Storage/MemoryPreferenceStore.h"
#include "Engine/UI/SceneRenderer.h"
#include "Game/Application/Presentation.h"
#include "Game/Scenes/MapScene.h"
#include "Game/Scenes/SceneNames.h"
#include "Multiplication/App/Player/GameState.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Hollowpine::Multiplication::App::Player::GameState;

double ThreadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Where a picture of the measured screen goes: HP_MAP_BENCH_SCREENSHOT when set.
std::string ShotFolder() {
    const char* folder = std::getenv("HP_MAP_BENCH_SCREENSHOT");
    return folder && *folder ? std::string(folder) : std::filesystem::temp_directory_path().string();
}

struct MapRun {
    MapRun() {
        Engine::Log::SetConsoleEnabled(false);
        Engine::Preferences::SetCurrent(std::make_shared<Engine::MemoryPreferenceStore>());
        Engine::EncryptedPreferences::SetKey(std::vector<unsigned char>(32, 3));
        GameState::ForgetAll();
        // A child part of the way: finished points, the active one, locked ones ahead.
        GameState::Progress().SetActiveSectionAndLevel(3, 4, true);
        GameState::Progress().ResetPreviuosActiveData();
        presentation = Hollowpine::Game::Presentation::Start(
            Hollowpine::Game::PresentationOptions{
                .headless = true, .fullscreen = false, .screenshotDir = ShotFolder(), .width = 1920, .height = 1080},
            error);
        Hollowpine::Game::RegisterMapScene();
    }
    ~MapRun() {
        presentation.reset();
        GameState::ForgetAll();
        Engine::Preferences::SetCurrent(nullptr);
        Engine::EncryptedPreferences::ResetKey();
    }
    // Loads the map and returns the wall-clock milliseconds until its first drawn frame.
    double LoadUntilDrawn() {
        const auto start = std::chrono::steady_clock::now();
        const auto drawnBefore = presentation->Scenes().DrawnFrames();
        (void)Engine::SceneManager::LoadSceneAsync(Hollowpine::Game::MapSceneName);
        app.RunUntil(
            [&] {
                return Engine::SceneManager::ActiveScene().Name() == Hollowpine::Game::MapSceneName &&
                       presentation->Scenes().DrawnFrames() > drawnBefore;
            },
            10.0);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    Engine::Application app;
    std::string error;
    std::unique_ptr<Hollowpine::Game::Presentation> presentation;
};

void Report(benchmark::State& state, std::vector<double>& frames, double drawn) {
    std::sort(frames.begin(), frames.end());
    const auto at = [&frames](double q) {
        return frames[std::min(frames.size() - 1, static_cast<std::size_t>(q * static_cast<double>(frames.size())))];
    };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["frames_drawn"] = drawn;
}

void MeasureMap(benchmark::State& state, bool drawEveryFrame) {
    MapRun run;
    if (!run.presentation) {
        state.SkipWithError(run.error.c_str());
        return;
    }
    run.LoadUntilDrawn();
    run.app.RunFrames(30); // the first layouts and rasterizing are not the steady state
    std::vector<double> frames;
    frames.reserve(4096);
    const auto drawnBefore = run.presentation->Scenes().DrawnFrames();
    for (auto _ : state) {
        if (drawEveryFrame) run.presentation->Scenes().Invalidate();
        const double start = ThreadCpuMilliseconds();
        run.app.RunFrame();
        frames.push_back(ThreadCpuMilliseconds() - start);
    }
    Report(state, frames, static_cast<double>(run.presentation->Scenes().DrawnFrames() - drawnBefore));
    // A picture of the measured screen, when asked for one.
    if (const char* folder = std::getenv("HP_MAP_BENCH_SCREENSHOT"); folder && *folder && drawEveryFrame)
        (void)run.presentation->SaveScreenshot("map-bench");
}

void MapFrame(benchmark::State& state) { MeasureMap(state, true); }
void SettledMapFrame(benchmark::State& state) { MeasureMap(state, false); }

// From asking for the map (fresh, nothing cached) to its first drawn frame.
void MapFirstDrawn(benchmark::State& state) {
    std::vector<double> loads;
    for (auto _ : state) {
        MapRun run;
        if (!run.presentation) {
            state.SkipWithError(run.error.c_str());
            return;
        }
        loads.push_back(run.LoadUntilDrawn());
    }
    std::sort(loads.begin(), loads.end());
    state.counters["median_ms"] = loads[loads.size() / 2];
    state.counters["worst_ms"] = loads.back();
}

BENCHMARK(MapFrame)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(SettledMapFrame)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(MapFirstDrawn)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
