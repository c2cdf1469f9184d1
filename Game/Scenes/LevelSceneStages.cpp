#include "Game/Scenes/LevelSceneStages.h"

#include "Engine/Async/Awaitables.h"
#include "Engine/Async/Cancellation.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Multiplication/App/Levels/Actions.h"
#include "Multiplication/App/Levels/StageCompleted.h"

#include <vector>

namespace Hollowpine::Game {
namespace {

StageRunResult Completed() { return std::make_shared<Multiplication::App::Levels::StageCompleted>(); }

// The waits are named locals so that a frame destroyed while suspended (the end of a
// run) releases what they hold exactly once.
Engine::Task<void> WaitClick(Engine::Ref<Engine::Button> button, Engine::CancellationToken token) {
    if (!button) {
        auto never = Engine::WaitUntilCanceled(token);
        co_await never;
    }
    auto click = button->OnClickAsync(token);
    co_await click;
}

Engine::Task<void> WaitSeconds(double seconds, Engine::CancellationToken token) {
    auto delay = Engine::Delay(seconds, token);
    co_await delay;
}

// Ends without error whatever way the wait ended.
Engine::Task<void> Quietly(Engine::Task<void> task) {
    try {
        co_await task;
    } catch (const std::exception&) {
    }
}

} // namespace

Engine::Task<StageRunResult> ActionsStage::Run() {
    if (currentActionIndex) currentActionIndex->SetValue(0);
    if (auto* container = actions.Get()) co_await container->Run();
    co_return Completed();
}

Engine::Task<StageRunResult> SetObjectActiveStage::Run() {
    if (auto* object = target.Get()) object->SetActive(active);
    co_return Completed();
}

Engine::Task<StageRunResult> CandyStage::Run() {
    auto* object = candy.Get();
    if (!object) co_return Completed();
    // The candy is shown a moment before it can be collected: the child sees what it is
    // worth, and the candy has taken its amount before it can go away.
    if (auto* button = collectButton.Get()) button->SetInteractable(false);
    object->SetActive(true);
    auto shown = Engine::Delay(minimumShowSeconds);
    co_await shown;
    if (auto* button = collectButton.Get()) button->SetInteractable(true);
    Engine::CancellationTokenSource cancel;
    std::vector<Engine::Task<void>> waits;
    waits.push_back(Quietly(WaitClick(collectButton, cancel.Token())));
    waits.push_back(Quietly(WaitSeconds(showSeconds - minimumShowSeconds, cancel.Token())));
    co_await Engine::WhenAny(std::move(waits));
    cancel.Cancel();
    if (auto* still = candy.Get()) still->SetActive(false);
    co_return Completed();
}

} // namespace Hollowpine::Game
