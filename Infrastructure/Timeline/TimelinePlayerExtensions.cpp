/*
 * Turns playing a timeline into awaitable work; the sequential form awaits the single form for
 * each list entry, so a player starts only once the previous task has completed.
 */
#include "Infrastructure/Timeline/TimelinePlayerExtensions.h"

#include "Engine/Async/Awaitables.h"
#include "Engine/Async/CompletionSource.h"

namespace Hollowpine::Timeline {

Engine::Task<void> TimelinePlayerExtensions::PlayAsync(Engine::Ref<Engine::TimelinePlayer> timeline) {
    Engine::CompletionSource<void> stopped;
    // Objects take their start poses before anything is drawn.
    if (auto* player = timeline.Get()) player->Evaluate();
    co_await Engine::NextFrame();
    // Looked up again because the player may be destroyed during the awaited frame; the earlier
    // pointer must not be used after the suspension.
    auto* player = timeline.Get();
    if (!player) co_return;
    player->Play();
    if (!player->IsPlaying()) co_return; // nothing to play (no timeline)
    // The listener holds a copy of the completion source, and it is removed once the wait is over.
    Engine::Disposable handler = player->AddStoppedListener([stopped](Engine::TimelinePlayer&) mutable {
        stopped.TrySetResult();
    });
    co_await stopped;
    handler.Dispose();
}

Engine::Task<void> TimelinePlayerExtensions::PlaySequentiallyAsync(std::vector<Engine::Ref<Engine::TimelinePlayer>> timelines,
                                                                   Engine::CancellationToken cancellation) {
    for (auto& timeline : timelines) {
        if (cancellation.IsCancellationRequested()) co_return;
        co_await PlayAsync(timeline);
    }
}

} // namespace Hollowpine::Timeline
