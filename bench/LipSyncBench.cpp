// What the spoken lines' animations cost: reading a language's cue files (once per
// language, the first time a mouth moves or the language changes) and making every line's
// animation on the koala's data (again for every character with the lip-sync poses), from
// the voices the build spoke.
#include "Engine/Core/Log.h"
#include "Engine/Skeleton/SkeletonJson.h"
#include "Infrastructure/Characters/LipSync/SpokenLineAnimations.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

namespace LipSync = Hollowpine::Infrastructure::Characters::LipSync;

const char* const Languages[] = {"en", "de", "ja"};

void ReadALanguagesLines(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    const std::string language = Languages[state.range(0)];
    for (auto _ : state) {
        LipSync::SpokenLineAnimations::Forget();
        const auto lines = LipSync::SpokenLineAnimations::ModifierFor(language);
        if (lines->lipSyncAnimations.empty()) state.SkipWithError("the build spoke no lines");
        benchmark::DoNotOptimize(lines);
    }
    state.SetLabel(language);
}

void MakeTheKoalasLines(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    const std::string language = Languages[state.range(0)];
    const auto read = Engine::Skeletal::SkeletonJson::ReadFile(std::string(HP_CONTENT_DIR) + "/Skeletons/koala.json");
    if (!read.data) {
        state.SkipWithError("no koala");
        return;
    }
    const auto lines = LipSync::SpokenLineAnimations::ModifierFor(language);
    int made = 0;
    for (auto _ : state)
        made = lines->Apply(*read.data);
    state.counters["lines"] = made;
    state.SetLabel(language);
}

} // namespace

BENCHMARK(ReadALanguagesLines)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(MakeTheKoalasLines)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
