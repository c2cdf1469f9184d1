#pragma once
// The way the game plays a timeline and waits for it.
//
// PlayAsync applies the timeline's first frame at once, waits one frame, plays it
// and completes when the player stops: at its end, or when anyone calls Stop()
// (a skip button releases every caller awaiting that player in the same frame).
// A timeline that holds its last frame or loops never stops by itself, so awaiting
// it without someone stopping it is a caller error: the task never completes.
#include "Engine/Async/Cancellation.h"
#include "Engine/Async/Task.h"
#include "Engine/Core/Object.h"
#include "Engine/Timeline/TimelinePlayer.h"

#include <vector>

namespace Hollowpine::Timeline {

struct TimelinePlayerExtensions {
    // A player that no longer exists completes after one frame, without error.
    static Engine::Task<void> PlayAsync(Engine::Ref<Engine::TimelinePlayer> timeline);
    // Plays the players one after another. Cancellation is looked at only before each
    // one starts: the task then ends normally, and a timeline under way plays to its end.
    static Engine::Task<void> PlaySequentiallyAsync(std::vector<Engine::Ref<Engine::TimelinePlayer>> timelines,
                                                    Engine::CancellationToken cancellation = {});
};

} // namespace Hollowpine::Timeline
