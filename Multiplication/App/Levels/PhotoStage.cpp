/*
 * Runs the photo moment as one coroutine whose middle part turns a button click into something it
 * can await.
 */
#include "Multiplication/App/Levels/PhotoStage.h"

#include "Engine/Async/CompletionSource.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Infrastructure/Timeline/TimelinePlayerExtensions.h"
#include "Multiplication/App/Levels/StageCompleted.h"

namespace Hollowpine::Multiplication::App::Levels {

Engine::Task<StageRunResult> PhotoStage::Run() {
    using Timeline::TimelinePlayerExtensions;
    if (auto* layer = GUILayer.Get()) layer->SetActive(false);
    if (auto* image = photoImage.Get()) image->sprite = photo;
    co_await TimelinePlayerExtensions::PlaySequentiallyAsync(onStartTimelines);
    // The stage may have been destroyed during the timelines, and the code below uses its fields
    // and scene object.
    if (!IsAlive()) co_return std::make_shared<StageCompleted>();

    // Shared with both callbacks, so it outlives whichever finishes first; TrySetResult lets
    // further clicks pass without effect.
    auto proceeded = std::make_shared<Engine::CompletionSource<void>>();
    if (auto* button = proceedButton.Get())
        button->OnClickAsObservable()
            .Subscribe([proceeded](const Engine::Unit&) { proceeded->TrySetResult(); },
                       [proceeded] { proceeded->TrySetResult(); }) // the button went away
            .AddTo(GetSceneObject());
    else
        proceeded->TrySetResult();
    co_await *proceeded;

    co_await TimelinePlayerExtensions::PlaySequentiallyAsync(onStopTimelines);
    co_return std::make_shared<StageCompleted>();
}

} // namespace Hollowpine::Multiplication::App::Levels
