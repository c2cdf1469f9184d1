// The cost of one frame of the loop with nothing to do but call 1,000 active
// components that have per-frame callbacks.
#include "Engine/Core/Application.h"
#include "Engine/Core/SceneObject.h"

#include <benchmark/benchmark.h>

namespace {

class Ticking : public Engine::Component {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
    void LateUpdate() override { benchmark::DoNotOptimize(updates); }
};

void EmptyFrameWithActiveComponents(benchmark::State& state) {
    Engine::Application app;
    const auto count = static_cast<int>(state.range(0));
    auto& root = Engine::CreateObject("Root");
    for (int i = 0; i < count; ++i) root.CreateChild("Ticking").AddComponent<Ticking>();
    app.RunFrame(); // first frame: every component starts
    for (auto _ : state) app.RunFrame();
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(EmptyFrameWithActiveComponents)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
