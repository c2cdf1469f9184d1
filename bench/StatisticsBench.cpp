// What the parents wait for with a full answer history (all 169 facts answered, some
// wrong): opening the statistics screen (building it, and each later opening, which
// refills the 169 cells and the heat map), switching a tab, and printing the report
// (the request, and the whole print through the report program to a PDF on disk).
#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/Storage/MemoryPreferenceStore.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/UiFactory.h"
#include "Infrastructure/Variables/LocalBoolVariable.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/App/Statistics/Report.h"
#include "Multiplication/App/Statistics/StatisticsScreens.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Hollowpine::Multiplication::App::Player::GameState;
namespace Statistics = Hollowpine::Multiplication::App::Statistics;

// Gives each benchmark a store in memory, an application and a filled history, all reached through
// process-wide state; TearDown has to clear it before the next SetUp.
class StatisticsFixture : public benchmark::Fixture {
  public:
    void SetUp(benchmark::State&) override {
        Engine::Log::SetConsoleEnabled(false);
        Engine::Preferences::SetCurrent(std::make_shared<Engine::MemoryPreferenceStore>());
        Engine::EncryptedPreferences::SetKey(std::vector<unsigned char>(32, 9));
        GameState::ForgetAll();
        app = std::make_unique<Engine::Application>();
        auto statistics = GameState::Statistics();
        // The fixed seed makes the answers the same on every run, so timings compare like with
        // like. Adding or removing a draw changes every later one.
        std::mt19937 random(7);
        // Both bounds are inclusive: 13 x 13 = 169 facts.
        for (int a = 0; a <= 12; ++a)
            for (int b = 0; b <= 12; ++b) {
                // The limit is drawn anew at each test of the loop. It is at least 3 and at most
                // 7, so each fact gets three to seven correct answers.
                for (int i = 0; i < 3 + static_cast<int>(random() % 5); ++i) statistics->OnAnsweredCorrectly(a, b);
                // About one fact in three also gets a wrong answer, recorded after its correct
                // ones.
                if (random() % 3 == 0) statistics->OnAnsweredIncorrectly(a, b);
            }
        folder = fs::temp_directory_path() / ("hollowpine-statistics-bench-" + std::to_string(random()));
        fs::create_directories(folder);
    }
    void TearDown(benchmark::State&) override {
        // The application is released before the game state, key and store that its screens may
        // still use.
        app.reset();
        GameState::ForgetAll();
        Engine::EncryptedPreferences::ResetKey();
        Engine::Preferences::SetCurrent(nullptr);
        Engine::Log::SetConsoleEnabled(true);
        // With an error code, a folder that cannot be removed does not throw out of the teardown.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    std::unique_ptr<Engine::Application> app;
    fs::path folder;
};

// Whether a view is open is its own variable (its buttons set it).
Hollowpine::Infrastructure::Variables::LocalBoolVariable& OpenVariable(Engine::SceneObject& view) {
    // The component is dereferenced unchecked, so the view passed in must carry one.
    return *view.GetComponent<Hollowpine::Infrastructure::Variables::LocalBoolVariable>();
}

// Every iteration builds a new canvas and view, opens it and runs two frames. Destroying the
// canvas and the frame after it are left out of the time, and no view is left over for the next
// iteration.
BENCHMARK_F(StatisticsFixture, BuildAndOpenStatistics)(benchmark::State& state) {
    for (auto _ : state) {
        auto& canvas = Engine::Ui::CreateCanvas("Canvas");
        auto& view = Statistics::BuildStatisticsView(canvas);
        OpenVariable(view).SetValue(true);
        app->RunFrames(2);
        state.PauseTiming();
        Engine::DestroyImmediate(&canvas);
        app->RunFrames(1);
        state.ResumeTiming();
    }
}

// The view is built once, outside the loop, so only reopening is timed. Setting the variable back
// to false is timed as well, and is needed: without it the next SetValue(true) would change
// nothing.
BENCHMARK_F(StatisticsFixture, OpenStatisticsAgain)(benchmark::State& state) {
    auto& canvas = Engine::Ui::CreateCanvas("Canvas");
    auto& view = Statistics::BuildStatisticsView(canvas);
    auto& open = OpenVariable(view);
    app->RunFrames(1);
    for (auto _ : state) {
        open.SetValue(true);
        app->RunFrames(1);
        open.SetValue(false);
    }
}

BENCHMARK_F(StatisticsFixture, SwitchTab)(benchmark::State& state) {
    auto& canvas = Engine::Ui::CreateCanvas("Canvas");
    auto& view = Statistics::BuildStatisticsView(canvas);
    OpenVariable(view).SetValue(true);
    app->RunFrames(2);
    // These paths must match the names the view gives its tabs, since the result of Find is used
    // unchecked.
    auto* errors = view.Find("Tabs/TabErrors")->GetComponent<Engine::Toggle>();
    auto* dates = view.Find("Tabs/TabDate")->GetComponent<Engine::Toggle>();
    bool flip = false;
    for (auto _ : state) {
        (flip ? errors : dates)->SetIsOn(true);
        // Alternates the two tabs, dates first, so that each pass selects a different tab from the
        // one before.
        flip = !flip;
        app->RunFrames(1);
    }
}

BENCHMARK_F(StatisticsFixture, ReportRequest)(benchmark::State& state) {
    // Gathered once before the loop, so the time covers making the request and fetching the items,
    // not collecting these facts.
    const auto facts = Statistics::CurrentReportFacts();
    for (auto _ : state)
        benchmark::DoNotOptimize(Statistics::ReportRequest(Engine::Locale("en"), GameState::Statistics()->Items(), facts));
}

BENCHMARK_F(StatisticsFixture, PrintReport)(benchmark::State& state) {
    for (auto _ : state) {
        // Every iteration writes to the same path in the fixture's folder, which TearDown removes.
        // A failed print is reported as an error with its message, not as a time.
        const auto result = Statistics::WriteReport(folder / "report.pdf");
        if (!result.written) state.SkipWithError(result.message.c_str());
    }
}

} // namespace

BENCHMARK_MAIN();
