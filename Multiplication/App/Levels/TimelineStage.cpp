/*
 * Finds a timeline player, plays it and completes the stage when the playing has ended.
 */
#include "Multiplication/App/Levels/TimelineStage.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Infrastructure/Timeline/TimelinePlayerExtensions.h"
#include "Multiplication/App/Levels/StageCompleted.h"

namespace Hollowpine::Multiplication::App::Levels {

Engine::Task<StageRunResult> TimelineStage::Run() {
    // The player found is kept in the field, so running the stage again needs no second search.
    if (!timeline) timeline = GetSceneObject().GetComponent<Engine::TimelinePlayer>();
    co_await Timeline::TimelinePlayerExtensions::PlayAsync(timeline);
    co_return std::make_shared<StageCompleted>();
}

} // namespace Hollowpine::Multiplication::App::Levels
