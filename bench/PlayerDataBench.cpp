// What saving the answer history costs the main thread: the JSON of the 169 items,
// the committed write into the preference store (SQLite, WAL), and the flush that
// also checkpoints to disk. Run on a real store in a temporary folder.
#include "Engine/Core/Log.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/Storage/SqlitePreferenceStore.h"
#include "Multiplication/Player/PlayerStatistics.h"
#include "Multiplication/Player/StatisticsData.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <random>

namespace {

namespace fs = std::filesystem;
using Hollowpine::Multiplication::Player::PlayerStatistics;
using Hollowpine::Multiplication::Player::StatisticsData;

// A store in a fresh folder, and a history in which every fact has been answered.
class PlayerDataFixture : public benchmark::Fixture {
public:
    void SetUp(benchmark::State&) override {
        std::random_device random;
        folder = fs::temp_directory_path() / ("hollowpine-bench-" + std::to_string(random()));
        fs::create_directories(folder);
        Engine::Log::SetConsoleEnabled(false);
        Engine::Preferences::SetCurrent(
            Engine::SqlitePreferenceStore::Open((folder / Engine::SqlitePreferenceStore::FileName).string()));
        auto data = std::make_unique<StatisticsData>(StatisticsData::New());
        for (auto& item : data->answersHistory) {
            item.OnAnsweredCorrectly();
            item.OnAnsweredIncorrectly();
            item.OnAnsweredCorrectly();
            item.MarkAsAnswered();
        }
        statistics = std::make_unique<PlayerStatistics>(std::move(data));
        statistics->SaveChanges();
    }
    void TearDown(benchmark::State&) override {
        statistics.reset();
        Engine::Preferences::SetCurrent(nullptr);
        Engine::Log::SetConsoleEnabled(true);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    fs::path folder;
    std::unique_ptr<PlayerStatistics> statistics;
};

// The JSON text alone.
BENCHMARK_F(PlayerDataFixture, StatisticsJson)(benchmark::State& state) {
    StatisticsData data = StatisticsData::New();
    for (auto& item : data.answersHistory)
        item.OnAnsweredCorrectly();
    for (auto _ : state)
        benchmark::DoNotOptimize(data.ToJson());
}

// One save as the main thread pays it on every answer: the JSON and the committed
// write (durable against a crash of the process).
BENCHMARK_F(PlayerDataFixture, StatisticsSaveCommitted)(benchmark::State& state) {
    StatisticsData data = StatisticsData::New();
    for (auto& item : data.answersHistory)
        item.OnAnsweredCorrectly();
    auto& store = Engine::Preferences::Current();
    for (auto _ : state) {
        data.answersHistory[static_cast<std::size_t>(state.iterations() % StatisticsData::Size)].OnAnsweredCorrectly();
        store.SetString(PlayerStatistics::Key, data.ToJson());
    }
}

// An answer through PlayerStatistics: the item, the committed write and the flush
// (WAL checkpoint, durable against a power cut).
BENCHMARK_F(PlayerDataFixture, AnswerWithFlush)(benchmark::State& state) {
    for (auto _ : state)
        statistics->OnAnsweredCorrectly(7, 8);
}

} // namespace

BENCHMARK_MAIN();
