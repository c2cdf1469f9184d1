// Cost of a reactive write: 1,000,000 changing writes to a ReactiveProperty<int>
// with one subscriber, per iteration.
#include "Engine/Reactive/ReactiveProperty.h"

#include <benchmark/benchmark.h>
#include <cstdint>

namespace {

constexpr int WritesPerIteration = 1'000'000;

void ReactivePropertyWritesWithOneSubscriber(benchmark::State& state) {
    Engine::ReactiveProperty<int> property(0);
    std::int64_t sum = 0;
    auto subscription = property.Subscribe([&sum](int value) { sum += value; });
    int next = 0;
    for (auto _ : state) {
        for (int i = 0; i < WritesPerIteration; ++i)
            property.SetValue(++next);
        benchmark::DoNotOptimize(sum);
    }
    subscription.Dispose();
    state.SetItemsProcessed(state.iterations() * WritesPerIteration);
}

} // namespace

BENCHMARK(ReactivePropertyWritesWithOneSubscriber)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
