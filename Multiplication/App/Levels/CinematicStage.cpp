/*
 * Plays the timelines, then waits for the proceed button; a cancelled playback stops the players
 * but still leads to that wait.
 */
#include "Multiplication/App/Levels/CinematicStage.h"

#include "Engine/Async/Cancellation.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Engine/UI/Button.h"
#include "Infrastructure/Timeline/TimelinePlayerExtensions.h"
#include "Multiplication/App/Levels/StageCompleted.h"
#include "Multiplication/App/Levels/StageWaits.h"

namespace Hollowpine::Multiplication::App::Levels {

Engine::Task<StageRunResult> CinematicStage::Run() {
    // Nothing here cancels this token while the timelines play, so a cancellation caught below
    // comes from the playback itself.
    Engine::CancellationTokenSource cancellation;
    bool canceled = false;
    try {
        co_await Timeline::TimelinePlayerExtensions::PlaySequentiallyAsync(timelines, cancellation.Token());
    } catch (const Engine::OperationCanceledException&) {
        canceled = true;
    }
    if (canceled) {
        cancellation.Cancel();
        for (auto& timeline : timelines)
            if (auto* player = timeline.Get()) player->Stop();
    }
    // The component may be destroyed during playback; the stage then completes without a tap.
    if (IsAlive()) co_await StageWaits::NextClickSuppressed(proceedButton);
    co_return std::make_shared<StageCompleted>();
}

} // namespace Hollowpine::Multiplication::App::Levels
