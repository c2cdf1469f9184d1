// Ten koalas on a 1920 x 1080 canvas in the headless software surface (every pixel drawn
// on the CPU), each a skeleton of its parts: walking (a pose that changes every frame, so
// every frame is drawn), and idling (held poses: frames are drawn only when a pose
// changes). Reports the median and the 99th percentile of the CPU time of one frame,
// and the frames drawn.
#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Skeleton/SkeletonRenderer.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/Storage/MemoryPreferenceStore.h"
#include "Engine/UI/SceneRenderer.h"
#include "Engine/UI/UiFactory.h"
#include "Game/Application/Presentation.h"
#include "Game/Scenes/Characters.h"
#include "Multiplication/App/Player/GameState.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Hollowpine::Multiplication::App::Player::GameState;

// CPU time used so far by the calling thread alone, so time spent asleep or in other threads is
// not counted. Only the difference between two readings on the same thread means anything. 2 s and
// 500,000,000 ns give 2500.0.
double ThreadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Prepares process-wide state (preferences, key, game state) in its constructor and withdraws it
// in its destructor, so two runs must not overlap. A failed start leaves presentation null and the
// reason in error; the caller must check before using it.
struct KoalasRun {
    explicit KoalasRun(const std::string& animation) {
        Engine::Log::SetConsoleEnabled(false);
        Engine::Preferences::SetCurrent(std::make_shared<Engine::MemoryPreferenceStore>());
        Engine::EncryptedPreferences::SetKey(std::vector<unsigned char>(32, 3));
        GameState::ForgetAll();
        const char* folder = std::getenv("HP_SKELETON_BENCH_SCREENSHOT");
        presentation = Hollowpine::Game::Presentation::Start(
            Hollowpine::Game::PresentationOptions{.headless = true,
                                                  .fullscreen = false,
                                                  .screenshotDir = folder && *folder
                                                                       ? std::string(folder)
                                                                       : std::filesystem::temp_directory_path().string(),
                                                  .width = 1920,
                                                  .height = 1080},
            error);
        // The constructor still completes here, so the destructor runs and clears the global state
        // after a failed start too.
        if (!presentation) return;
        auto& canvas = Engine::Ui::CreateCanvas("KoalasCanvas");
        Engine::Ui::CreateImage(canvas, "Ground", {0, 0}, {1920, 1080}, Engine::Color::Rgb(0xBFE3B4));
        for (int i = 0; i < 10; ++i) {
            // Two rows of five: i % 5 picks the column, from -760 to 760 in steps of 380, and the
            // first five go to y = 250. For i = 7 the column is 2, so the place is (0, -250).
            const Engine::Vector2 at{-760.0f + 380.0f * static_cast<float>(i % 5), i < 5 ? 250.0f : -250.0f};
            const auto koala = Hollowpine::Game::Characters::BuildKoala(canvas, "Koala" + std::to_string(i + 1), at,
                                                                        420, false);
            if (!koala.skeleton) continue;
            // Each one at its own moment of the animation.
            if (auto entry = koala.skeleton->Play(0, animation, true)) entry->trackTime = 0.13f * static_cast<float>(i);
        }
    }
    // The presentation goes first, while the preferences, the key and the application it was
    // started with still exist.
    ~KoalasRun() {
        presentation.reset();
        GameState::ForgetAll();
        Engine::Preferences::SetCurrent(nullptr);
        Engine::EncryptedPreferences::ResetKey();
    }

    // Declared before presentation, so it exists when the constructor body starts the presentation
    // and is destroyed after it.
    Engine::Application app;
    std::string error;
    std::unique_ptr<Hollowpine::Game::Presentation> presentation;
};

void Measure(benchmark::State& state, const std::string& animation) {
    KoalasRun run(animation);
    if (!run.presentation) {
        state.SkipWithError(run.error.c_str());
        return;
    }
    run.app.RunFrames(30);  // the pictures rasterized and cached first
    std::vector<double> frames;
    // Room for more than the 600 registered iterations, so the vector does not reallocate in the
    // loop.
    frames.reserve(4096);
    // Read after the 30 warm-up frames, so that the counter below covers the measured frames only.
    const auto drawnBefore = run.presentation->Scenes().DrawnFrames();
    for (auto _ : state) {
        const double start = ThreadCpuMilliseconds();
        run.app.RunFrame();
        frames.push_back(ThreadCpuMilliseconds() - start);
    }
    std::sort(frames.begin(), frames.end());
    // Takes the value at index q * size, cut to a whole number, from the sorted times: with 600
    // frames the median is index 300 and the 99th percentile index 594. The min keeps a q of 1 on
    // the last element. It needs at least one frame.
    const auto at = [&frames](double q) {
        return frames[std::min(frames.size() - 1, static_cast<std::size_t>(q * static_cast<double>(frames.size())))];
    };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["frames_drawn"] =
        static_cast<double>(run.presentation->Scenes().DrawnFrames() - drawnBefore);
    // Saved after the loop, so writing the picture is in none of the frame times.
    if (const char* folder = std::getenv("HP_SKELETON_BENCH_SCREENSHOT"); folder && *folder)
        (void)run.presentation->SaveScreenshot("koalas-" + animation);
}

void TenWalkingKoalas(benchmark::State& state) { Measure(state, "walk"); }
void TenIdlingKoalas(benchmark::State& state) { Measure(state, "idle"); }

// A fixed count gives both animations the same 600 frames, so their frames_drawn can be compared
// directly.
BENCHMARK(TenWalkingKoalas)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(TenIdlingKoalas)->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
