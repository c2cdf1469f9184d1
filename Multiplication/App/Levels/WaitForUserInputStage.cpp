#include "Multiplication/App/Levels/WaitForUserInputStage.h"

#include "Engine/Async/CompletionSource.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Infrastructure/Timeline/TimelinePlayerExtensions.h"
#include "Multiplication/App/Levels/PointerDownTrigger.h"
#include "Multiplication/App/Levels/StageCompleted.h"

namespace Hollowpine::Multiplication::App::Levels {

Engine::Task<StageRunResult> WaitForUserInputStage::Run() {
    using Timeline::TimelinePlayerExtensions;
    // Listened to from the stage's start: a touch while the opening plays is the one
    // awaited, not lost. Held for the component's lifetime; later touches find the
    // completion done.
    auto touched = std::make_shared<Engine::CompletionSource<void>>();
    for (auto& collider : touchableSceneObjects)
        PointerDownTrigger::OnPointerDownAsObservable(collider.Get())
            .Subscribe([touched](const Engine::Unit&) { touched->TrySetResult(); })
            .AddTo(GetSceneObject());

    co_await TimelinePlayerExtensions::PlaySequentiallyAsync(onStartTimelines);
    if (!IsAlive()) co_return std::make_shared<StageCompleted>();
    co_await *touched;

    co_await TimelinePlayerExtensions::PlaySequentiallyAsync(onStopTimelines);
    co_return std::make_shared<StageCompleted>();
}

} // namespace Hollowpine::Multiplication::App::Levels
