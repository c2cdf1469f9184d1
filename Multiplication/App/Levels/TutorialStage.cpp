/*
 * Runs a level's tutorial as one coroutine that ends once the button's timeline has finished and
 * the button has been clicked. A shared completion links the click handler to the coroutine, so
 * the two may happen in either order, while the tutorial timeline runs alongside.
 */
#include "Multiplication/App/Levels/TutorialStage.h"

#include "Engine/Async/CompletionSource.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Engine/UI/Button.h"
#include "Infrastructure/Timeline/TimelinePlayerExtensions.h"
#include "Multiplication/App/Levels/StageCompleted.h"
#include "Multiplication/App/Player/GameState.h"

#include <algorithm>

namespace Hollowpine::Multiplication::App::Levels {

Engine::Task<StageRunResult> TutorialStage::Run() {
    using Timeline::TimelinePlayerExtensions;
    const auto mode = Player::GameState::Mode().Value();
    // An empty mode list matches nothing, so the stage then completes at once.
    if (!IsAlive() || std::find(supportedGameModes.begin(), supportedGameModes.end(), mode) == supportedGameModes.end())
        co_return std::make_shared<StageCompleted>();

    // Subscribed for the component's lifetime; a later run adds its own.
    auto proceeded = std::make_shared<Engine::CompletionSource<void>>();
    // Without a button the completion is set here, as the final wait would otherwise never end.
    if (auto* button = proceedButton.Get())
        button->OnClickAsObservable()
            .Subscribe([proceeded](const Engine::Unit&) { proceeded->TrySetResult(); },
                       [proceeded] { proceeded->TrySetResult(); }) // the button went away
            .AddTo(GetSceneObject());
    else
        proceeded->TrySetResult();

    const bool eastArabic = Player::GameState::NumbersFormat().Value() == Player::GameNumbersFormat::EastArabic;
    const auto tutorial =
        eastArabic && arabicNumbersTutorialTimeline ? arabicNumbersTutorialTimeline : tutorialTimeline;
    // Not awaited, so a click can end the stage while the tutorial is still playing.
    TimelinePlayerExtensions::PlayAsync(tutorial).Forget();

    co_await TimelinePlayerExtensions::PlayAsync(proceedButtonTimeline);
    co_await *proceeded;
    co_return std::make_shared<StageCompleted>();
}

} // namespace Hollowpine::Multiplication::App::Levels
