#include "Multiplication/Scenes/StartUp/StartUp.h"

#include "Engine/Async/Awaitables.h"

namespace Hollowpine::Multiplication::Scenes::StartUp {

void StartUp::Start() { Run().Forget(); }

Engine::Task<void> StartUp::Run() {
    // Every preload starts at once; the loads run side by side.
    std::vector<Engine::Task<void>> preloads;
    for (const auto& preload : localizedStringToPreload)
        if (preload) preloads.push_back(preload());
    co_await Engine::WhenAll(std::move(preloads));
    if (loader) co_await loader->LoadScene(sceneToLoad);
}

} // namespace Hollowpine::Multiplication::Scenes::StartUp
