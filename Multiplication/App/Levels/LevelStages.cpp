/*
 * Plays a container's stages one at a time. Run collects them once, makes each current through
 * EnterStage, awaits its result and lets that result choose the next index. Start copies the
 * development switch into a member that Run consults after each stage. The loop ends when the
 * index reaches or passes the stage count, when this component dies or when a stage is gone, and
 * each of these ends gives StageCompleted.
 */
#include "Multiplication/App/Levels/LevelStages.h"

#include "Engine/Async/Awaitables.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Storage/IPreferenceStore.h"
#include "Infrastructure/State.h"
#include "Multiplication/App/Levels/IWaitForUserInputStage.h"
#include "Multiplication/App/Levels/LevelStage.h"
#include "Multiplication/App/Levels/StageCompleted.h"

#include <vector>

namespace Hollowpine::Multiplication::App::Levels {

void LevelStages::Start() {
    auto& store = Engine::Preferences::Current();
    // A missing key and a stored 0 both leave the switch off.
    skipResolveTaskStage = store.HasKey(settingKey) && store.GetInt(settingKey, 0) != 0;
}

float LevelStages::TimeScaleFor(const std::string& stageObjectName) {
    return stageObjectName == "Tutorial" || stageObjectName == "ResolveTasksStage" ? NormalTimeScale
                                                                                   : CinematicTimeScale;
}

std::vector<Engine::Ref<LevelStage>> LevelStages::CollectStages(const Engine::SceneObject& container) {
    std::vector<Engine::Ref<LevelStage>> stages;
    // The search covers the whole subtree, so the parent check leaves the stages of a nested
    // container to that container's own run.
    for (auto* stage : container.GetComponentsInChildren<LevelStage>(true))
        if (stage->GetSceneObject().Parent() == &container) stages.emplace_back(stage);
    return stages;
}

void LevelStages::EnterStage(LevelStage& stage, const std::string& containerName) {
    auto& stageObject = stage.GetSceneObject();
    Engine::Time::SetTimeScale(TimeScaleFor(stageObject.Name()));
    // Without a State the error is only logged, and Run still plays the stage.
    if (auto* state = stageObject.GetComponent<Infrastructure::State>())
        state->Set();
    else
        Engine::Log::Error("[" + containerName + "]: stage " + stageObject.Name() + " has no State component.");
}

Engine::Task<StageRunResult> LevelStages::Run() {
    // Taken once: stages added later are not seen.
    const auto stages = CollectStages(GetSceneObject());

    const auto count = static_cast<std::int32_t>(stages.size());
    std::int32_t index = 0;
    while (index < count && IsAlive()) {
        // A stage destroyed meanwhile (its scene object gone) cannot run.
        auto stage = stages[static_cast<std::size_t>(index)].Lock();
        if (!stage) break;
        auto& stageObject = stage->GetSceneObject();
        EnterStage(*stage, "LevelStages");

        StageRunResult result = co_await stage->Run();
        const bool skipNext = skipResolveTaskStage && dynamic_cast<IWaitForUserInputStage*>(stage.get()) != nullptr;
        if (!result) {
            // A stage without a result goes on with the next one.
            Engine::Log::Error("[LevelStages]: stage " + stageObject.Name() + " returned no result.");
            result = std::make_shared<StageCompleted>();
        }
        // With skipNext a completed stage at index 2 passes 3 and gets 4, so stage 3 is left out.
        index = result->NextStageIndex(skipNext ? index + 1 : index);
        // Waiting for the next update keeps stages that finish at once from all running in the
        // same frame.
        co_await Engine::Yield(Engine::PlayerLoopTiming::Update);
    }
    co_return std::make_shared<StageCompleted>();
}

} // namespace Hollowpine::Multiplication::App::Levels
