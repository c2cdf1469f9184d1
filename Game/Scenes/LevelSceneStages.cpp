#include "Game/Scenes/LevelSceneStages.h"

#include "Engine/Async/Awaitables.h"
#include "Engine/Async/Cancellation.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Skeleton/SkeletonRenderer.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Multiplication/App/Levels/Actions.h"
#include "Multiplication/App/Levels/ActionsRunner.h"
#include "Multiplication/App/Inventory/Inventory.h"
#include "Multiplication/App/Levels/StageCompleted.h"
#include "Multiplication/App/Player/PlayerAsset.h"
#include "Multiplication/Scenes/Map/Candy.h"
#include "Multiplication/UI/FlyingPictures.h"
#include "Multiplication/UI/SparkleBurst.h"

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
    if (auto* selection = runner.Get()) {
        co_await selection->RunActions();
        co_return Completed();
    }
    if (auto* container = actions.Get()) co_await container->Run();
    co_return Completed();
}

Engine::Task<StageRunResult> SetObjectActiveStage::Run() {
    if (auto* object = target.Get()) object->SetActive(active);
    co_return Completed();
}

Engine::Task<void> CandyStage::FlyCoins() {
    auto* flight = coinFlight.Get();
    auto* object = candy.Get();
    auto* counter = coinCounter.Get();
    if (!flight || !object || !counter) co_return;
    const auto* from = object->GetComponent<Engine::RectTransform>();
    const auto* to = counter->GetComponent<Engine::RectTransform>();
    if (!from || !to) co_return;
    if (auto* look = candyLook.Get()) look->SetActive(false);
    const Engine::Vector2 landing = to->CanvasCenter();
    // As many coins fly as the candy pays (at most the pictures there are).
    const auto* paying = object->GetComponent<Multiplication::Scenes::Map::Candy>();
    auto flying = flight->Fly(from->CanvasCenter(), landing, paying ? paying->coinsAmount : 1);
    co_await flying;
    if (auto* burst = sparkles.Get()) {
        const auto* parent = burst->GetSceneObject().Parent();
        const auto* space = parent ? parent->GetComponent<Engine::RectTransform>() : nullptr;
        burst->Play(space ? space->CanvasToLocal(landing) : landing);
    }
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
    if (auto* button = collectButton.Get()) button->SetInteractable(false);
    co_await Quietly(FlyCoins());
    if (auto* still = candy.Get()) still->SetActive(false);
    // The counter shows the new purse a moment before the level goes on.
    if (coinFlight) co_await Quietly(WaitSeconds(landedSeconds, {}));
    co_return Completed();
}

Engine::Task<StageRunResult> GumBallStage::Run() {
    if (!prizeItem || (player && player->IsItemAvailable(*prizeItem))) co_return Completed();
    if (auto* still = prize.Get()) still->SetActive(false);
    if (auto* rolling = ball.Get()) rolling->SetActive(false);
    if (auto* button = turnButton.Get()) button->SetInteractable(true);
    Engine::CancellationTokenSource cancel;
    std::vector<Engine::Task<void>> waits;
    waits.push_back(Quietly(WaitClick(turnButton, cancel.Token())));
    waits.push_back(Quietly(WaitSeconds(turnSeconds, cancel.Token())));
    co_await Engine::WhenAny(std::move(waits));
    cancel.Cancel();
    if (auto* button = turnButton.Get()) button->SetInteractable(false);
    if (auto* pointing = hand.Get()) pointing->SetActive(false);
    if (auto* rolling = ball.Get()) {
        rolling->SetActive(true);
        co_await Quietly(Engine::Tweens::Await(
            Engine::Tweens::MoveLocal(rolling->GetTransform(), ballStop, static_cast<float>(rollSeconds))));
        if (auto* still = ball.Get()) still->SetActive(false);
    }
    if (auto* shown = prize.Get()) shown->SetActive(true);
    co_await Quietly(WaitSeconds(prizeSeconds, {}));
    // Going away, the prize is handed out: the koala wears it from now on.
    if (auto* shown = prize.Get()) shown->SetActive(false);
    if (auto* character = koala.Get(); character && character->Play(0, "happy", false))
        if (const auto idle = character->GetSkeleton()->Data().FindAnimation("idle"))
            character->State()->AddAnimation(0, idle, true, 0);
    co_await Quietly(WaitSeconds(wornSeconds, {}));
    co_return Completed();
}

} // namespace Hollowpine::Game
