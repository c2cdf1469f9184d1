// What a language costs: switching it at run time on the level list (every text laid out
// and rasterised again, the new language's strings read the first time), and the first
// frame of the level list in Arabic against English, headless at 1920 x 1080 with pixels.
// Reports the median and the 99th percentile of the main thread's CPU time (the pictures
// are rasterised by worker threads and come in later frames; the texts are all shaped
// and drawn in the first).
#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Localization/LocalizationSettings.h"
#include "Engine/Render/FontLibrary.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/Storage/MemoryPreferenceStore.h"
#include "Engine/UI/SceneRenderer.h"
#include "Game/Application/Presentation.h"
#include "Game/Scenes/LevelScene.h"
#include "Game/Scenes/LevelListScene.h"
#include "Game/Scenes/LoadingScene.h"
#include "Multiplication/App/Player/GameState.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Hollowpine;

double ThreadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

// A fresh run of the game's stores and localization, headless with pixels.
struct Run {
    explicit Run(const std::string& language) {
        Engine::Log::SetConsoleEnabled(false);
        Engine::Preferences::SetCurrent(std::make_shared<Engine::MemoryPreferenceStore>());
        Engine::EncryptedPreferences::SetKey(std::vector<unsigned char>(32, 7));
        Multiplication::App::Player::GameState::ForgetAll();
        Engine::LocalizationSettings::Reset();
        Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale(language));
        Engine::FontLibrary::SetTextLanguage(language);
        std::string error;
        Game::PresentationOptions options;
        options.headless = true;
        options.width = 1920;
        options.height = 1080;
        // A screenshot folder makes the headless renderer draw real pixels.
        options.screenshotDir = std::filesystem::temp_directory_path().string();
        presentation = Game::Presentation::Start(options, error);
        Game::RegisterLoadingScene();
        Game::RegisterLevelListScene();
        Game::RegisterLevelScenes();
    }
    ~Run() {
        presentation.reset();
        Multiplication::App::Player::GameState::ForgetAll();
        Engine::LocalizationSettings::Reset();
        Engine::FontLibrary::SetTextLanguage({});
        Engine::Preferences::SetCurrent(nullptr);
        Engine::Log::SetConsoleEnabled(true);
    }
    // Loads the level list; the CPU time until its first frame has been drawn.
    double LoadLevelList() {
        const std::uint64_t drawn = presentation->Scenes().DrawnFrames();
        const double start = ThreadCpuMilliseconds();
        (void)Engine::SceneManager::LoadSceneAsync(Game::LevelListSceneName);
        app.RunUntil(
            [&] {
                return Engine::SceneManager::ActiveScene().Name() == Game::LevelListSceneName &&
                       presentation->Scenes().DrawnFrames() > drawn;
            },
            10.0);
        const double spent = ThreadCpuMilliseconds() - start;
        return spent;
    }

    Engine::Application app{std::make_unique<Engine::FixedStepClock>(1.0 / 60.0)};
    std::unique_ptr<Game::Presentation> presentation;
};

void FirstFrameOfTheLevelList(benchmark::State& state, const std::string& language) {
    std::vector<double> samples;
    for (auto _ : state) {
        Run run(language);
        if (!run.presentation) {
            state.SkipWithError("no presentation");
            return;
        }
        samples.push_back(run.LoadLevelList());
    }
    state.counters["median_ms"] = Percentile(samples, 0.5);
    state.counters["p99_ms"] = Percentile(samples, 0.99);
}

// Every language once from English (its strings read for the first time), then English
// and Arabic in turn (read already): the CPU time from the switch to the frame drawn.
void SwitchLanguage(benchmark::State& state) {
    Run run("en");
    if (!run.presentation) {
        state.SkipWithError("no presentation");
        return;
    }
    (void)run.LoadLevelList();
    run.app.RunFor(1.0);
    const auto switchTo = [&run](const Engine::Locale& locale) {
        const std::uint64_t drawn = run.presentation->Scenes().DrawnFrames();
        const double start = ThreadCpuMilliseconds();
        Engine::LocalizationSettings::SetSelectedLocale(locale);
        while (run.presentation->Scenes().DrawnFrames() == drawn) run.app.RunFrame();
        const double spent = ThreadCpuMilliseconds() - start;
        run.app.RunFor(0.5);  // the screen settles before the next switch
        return spent;
    };
    std::vector<double> firstTime;
    std::vector<double> warm;
    for (auto _ : state) {
        firstTime.clear();
        warm.clear();
        for (const auto& locale : Engine::LocalizationSettings::AvailableLocales())
            if (locale.Code() != "en") firstTime.push_back(switchTo(locale));
        for (int i = 0; i < 20; ++i) warm.push_back(switchTo(Engine::Locale(i % 2 == 0 ? "ar" : "en")));
    }
    state.counters["first_time_median_ms"] = Percentile(firstTime, 0.5);
    state.counters["first_time_p99_ms"] = Percentile(firstTime, 0.99);
    state.counters["again_median_ms"] = Percentile(warm, 0.5);
    state.counters["again_p99_ms"] = Percentile(warm, 0.99);
}

void FirstFrameEnglish(benchmark::State& state) { FirstFrameOfTheLevelList(state, "en"); }
void FirstFrameArabic(benchmark::State& state) { FirstFrameOfTheLevelList(state, "ar"); }

BENCHMARK(FirstFrameEnglish)->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstFrameArabic)->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(SwitchLanguage)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
