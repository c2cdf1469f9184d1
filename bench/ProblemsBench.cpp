// Drawing the tasks and answer options of every action of the x12 levels.
#include "Engine/Core/Random.h"
#include "Multiplication/App/Problems/Configuration/SectionConfigurationLoader.h"
#include "Multiplication/App/Problems/MultiplicationProblemExtensions.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Hollowpine::Multiplication::App::Problems;
using namespace Hollowpine::Multiplication::App::Problems::Configuration;

// A history in which every fact has been answered, so repeat actions select fully.
class StudiedStatistics final : public IProblemStatistics {
public:
    StudiedStatistics() {
        for (int a = 0; a <= 12; ++a) {
            for (int b = 0; b <= 12; ++b) {
                // A distinct number from 0 to 168 for each ordered pair, from which the varied
                // fields follow without randomness. For 7 x 8 it is 99: last answer wrong, 93
                // percent errors, 4 correct in a row, 3 correct in total.
                const int n = a * 13 + b;
                AnswerHistoryFact fact;
                fact.Multiplier1 = a;
                fact.Multiplier2 = b;
                fact.StudiedProblem = true;
                fact.LastAnswerWasCorrect = n % 3 != 0;
                fact.ErrorPercentage = n * 7 % 100;
                fact.NumberOfCorrectAnswersInRow = n % 5;
                fact.NumberOfCorrectAnswers = n % 4;
                // Puts each fact n days after the clock's zero, so no two dates are equal. The LL
                // suffix is needed because 168 days in milliseconds overflow a 32-bit int.
                fact.LastAnswerDate = AnswerDate(std::chrono::milliseconds(n * 86400000LL));
                // The sum limit makes 11 x 9 easy (20) but leaves out 11 x 11 (22) and 11 x 12
                // (23).
                fact.HasEasyMultiplier = a == 0 || b == 0 || a == 1 || b == 1 || a == 10 || b == 10 ||
                                         ((a == 11 || b == 11) && a + b <= 20);
                facts.push_back(fact);
            }
        }
    }
    // Returns a copy of all 169 facts, so every call from a problem source adds that copy to the
    // measured time.
    std::vector<AnswerHistoryFact> History() const override { return facts; }
    // Answers are ignored to keep the history the same in every pass.
    void OnAnsweredCorrectly(int, int) override {}
    void OnAnsweredIncorrectly(int, int) override {}

private:
    std::vector<AnswerHistoryFact> facts;
};

void GenerateEveryActionOfX12(benchmark::State& state) {
    // Seeded once per run and not per pass: passes draw different tasks, yet the sequence is the
    // same from run to run.
    Engine::Random::InitState(1);
    const auto configuration = SectionConfigurationLoader::LoadFor(Hollowpine::Multiplication::GameMode::x12, nullptr);
    const auto statistics = std::make_shared<StudiedStatistics>();
    std::int64_t problems = 0;
    for (auto _ : state) {
        for (int s = 0; s < configuration->NumberOfSections(); ++s) {
            for (int l = 0; l < configuration->NumberOfLevelsFor(s); ++l) {
                for (int a = 0; a < configuration->NumberOfActionsFor(s, l); ++a) {
                    // Asked for again in every pass, so choosing the tasks is measured along with
                    // generating their options.
                    const auto source = configuration->GetProblemsForAction(s, l, a, statistics);
                    for (const auto& problem : source->Problems()) {
                        auto options = MultiplicationProblemExtensions::GetOptionsGeneratorFor(problem)->Generate(problem);
                        benchmark::DoNotOptimize(options.data());
                        ++problems;
                    }
                }
            }
        }
    }
    // Items are tasks, not passes, so the reported rate is tasks per second.
    state.SetItemsProcessed(problems);
}
BENCHMARK(GenerateEveryActionOfX12)->Unit(benchmark::kMicrosecond);

void LoadX12Configuration(benchmark::State& state) {
    for (auto _ : state) {
        // The configuration is released at the end of each pass, so freeing it is part of the
        // measured time.
        auto configuration = SectionConfigurationLoader::LoadFor(Hollowpine::Multiplication::GameMode::x12, nullptr);
        benchmark::DoNotOptimize(configuration.get());
    }
}
BENCHMARK(LoadX12Configuration)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
