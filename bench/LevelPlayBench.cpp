// A whole level played by the automation harness, headless at the fixed step of 1/60 s:
// level 1.2 from its cut-scene through the tutorial, its eight tasks and the candy to the
// level list. Reports how many seconds of game time run per second of wall time and the
// CPU time of one frame (median and 99th percentile).
#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/Storage/MemoryPreferenceStore.h"
#include "Game/Application/Presentation.h"
#include "Game/Automation/AutomationRunner.h"
#include "Game/Automation/AutomationScript.h"
#include "Game/Scenes/LevelListScene.h"
#include "Game/Scenes/LevelScene.h"
#include "Game/Scenes/LoadingScene.h"
#include "Game/Scenes/MapScene.h"
#include "Multiplication/App/Player/GameState.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <stdexcept>
#include <vector>

namespace {

using namespace Hollowpine;

// Each line is one harness step, parsed by ParseScript and run in order while PlayLevelOnce pumps
// frames. The eight "answer correct" lines stand for the eight tasks, so a level with another
// number of tasks needs a matching number of lines here. The last step, quit, is what ends the
// frame loop.
constexpr const char* Script = R"(expect-scene Level1.2
tap-label Continue
tap-label Let's go
answer correct
answer correct
answer correct
answer correct
answer correct
answer correct
answer correct
answer correct
tap LevelCanvas/Stages/Actions/Action1/Candy/CandyButton
expect-scene Map
quit
)";

// Counts CPU time of the calling thread only, so time spent asleep or in other threads is left
// out. 2 s and 500,000,000 ns give 2.5.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Play {
    std::vector<double> frameCpuSeconds;
    double wallSeconds = 0;
    // Stays -1 unless the application asked to quit, so an unfinished play can't be taken for
    // success.
    int exitCode = -1;
};

Play PlayLevelOnce() {
    // Preferences, key, game state and random seed are process-wide, so each play sets them again.
    // Otherwise progress from one play would leak into the next.
    Engine::Preferences::SetCurrent(std::make_shared<Engine::MemoryPreferenceStore>());
    Engine::EncryptedPreferences::SetKey(std::vector<unsigned char>(32, 7));
    Multiplication::App::Player::GameState::ForgetAll();
    Engine::Random::InitState(5);

    Play play;
    // Declared before presentation, so that presentation is destroyed first even when a throw
    // leaves this function early.
    Engine::Application app(std::make_unique<Engine::FixedStepClock>(1.0 / 60.0));
    std::string error;
    Game::PresentationOptions options;
    options.headless = true;
    auto presentation = Game::Presentation::Start(options, error);
    if (!presentation) throw std::runtime_error(error);
    Game::RegisterLoadingScene();
    Game::RegisterLevelListScene();
    Game::RegisterLevelScenes();
    Game::RegisterMapScene();
    (void)Engine::SceneManager::LoadSceneAsync("Level1.2");
    auto script = Game::Automation::ParseScript(Script);
    if (!script.Ok()) throw std::runtime_error(script.error);
    Game::Automation::AutomationOptions automation;
    automation.steps = std::move(script.steps);
    Game::Automation::StartAutomation(std::move(automation));

    // The clock starts after the setup and the parsing, so wallSeconds covers the frame loop
    // alone.
    const auto wallStart = std::chrono::steady_clock::now();
    // The cap is 36,000 frames, or 600 s of game time, so a script that gets stuck still ends.
    for (int frame = 0; frame < 60 * 600 && !app.IsQuitRequested(); ++frame) {
        const double before = ThreadCpuSeconds();
        app.RunFrame();
        // The difference is taken before push_back runs, so growing the vector is not charged to
        // the frame.
        play.frameCpuSeconds.push_back(ThreadCpuSeconds() - before);
    }
    play.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    play.exitCode = app.IsQuitRequested() ? app.ExitCode() : -1;
    presentation.reset();
    return play;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Rounds to the nearest rank: five values at 0.5 give 2.5, cut to index 2, the middle one. The
    // empty check above matters because size() - 1 would wrap around.
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

void WholeLevelPlayedByAutomation(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    std::vector<double> frames;
    double wall = 0;
    for (auto _ : state) {
        const auto play = PlayLevelOnce();
        // Catches both a failing exit code and the -1 of a play that hit the frame cap.
        if (play.exitCode != 0) {
            state.SkipWithError("the automation script did not finish the level");
            break;
        }
        frames.insert(frames.end(), play.frameCpuSeconds.begin(), play.frameCpuSeconds.end());
        wall += play.wallSeconds;
    }
    Engine::Log::SetConsoleEnabled(true);
    if (frames.empty() || wall <= 0) return;
    // Each frame advances the game by 1/60 s, so 7,200 frames are 120 s. Played in 4 s of wall
    // time, they give a rate of 30.
    const double simulated = static_cast<double>(frames.size()) / 60.0;
    state.counters["frames_per_play"] = static_cast<double>(frames.size()) / static_cast<double>(state.iterations());
    state.counters["simulated_s_per_wall_s"] = simulated / wall;
    state.counters["frame_cpu_median_us"] = Percentile(frames, 0.5) * 1e6;
    state.counters["frame_cpu_p99_us"] = Percentile(frames, 0.99) * 1e6;
}

// The time the library prints covers all of PlayLevelOnce, setup and teardown included, unlike the
// counters.
BENCHMARK(WholeLevelPlayedByAutomation)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
