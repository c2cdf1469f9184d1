/*
 * Plays the child stages one at a time in a loop whose counter is the shared variable
 * selectedActionIndex, so outside code can move it. The loop ends when the position reaches the
 * stage count, the next stage has been destroyed or this component is no longer alive.
 */
#include "Multiplication/App/Levels/Actions.h"

#include "Engine/Async/Awaitables.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Storage/IPreferenceStore.h"
#include "Multiplication/App/Levels/IWaitForUserInputStage.h"
#include "Multiplication/App/Levels/LevelStage.h"
#include "Multiplication/App/Levels/LevelStages.h"
#include "Multiplication/App/Levels/StageCompleted.h"

namespace Hollowpine::Multiplication::App::Levels {

void Actions::Start() {
    auto& store = Engine::Preferences::Current();
    // Read once, so a later change of the setting does not affect this instance.
    skipResolveTaskStage = store.HasKey(settingKey) && store.GetInt(settingKey, 0) != 0;
}

Engine::Task<StageRunResult> Actions::Run() {
    if (!selectedActionIndex) throw Engine::ArgumentNullException("selectedActionIndex");
    // Taken once: stages added later are not seen.
    const auto stages = LevelStages::CollectStages(GetSceneObject());
    const auto count = static_cast<std::int32_t>(stages.size());

    while (selectedActionIndex->Value() < count && IsAlive()) {
        // A position below 0 (set from outside) starts from the first stage.
        if (selectedActionIndex->Value() < 0) selectedActionIndex->SetValue(0);
        const auto index = static_cast<std::size_t>(selectedActionIndex->Value());
        auto stage = stages[index].Lock();
        if (!stage) break; // destroyed meanwhile
        LevelStages::EnterStage(*stage, "Actions");

        StageRunResult result = co_await stage->Run();
        if (!result) {
            Engine::Log::Error("[Actions]: stage " + stage->GetSceneObject().Name() + " returned no result.");
            // A missing result counts as completed, so the loop can still move on.
            result = std::make_shared<StageCompleted>();
        }
        const bool skipNext = skipResolveTaskStage && dynamic_cast<IWaitForUserInputStage*>(stage.get()) != nullptr;
        // Read after the stage has run, as the position may have been set meanwhile. With the
        // switch on and a wait-for-input stage at 2, the result is given 3 instead of 2, so one
        // that steps by one returns 4 and stage 3 is skipped.
        const std::int32_t position = selectedActionIndex->Value();
        selectedActionIndex->SetValue(result->NextStageIndex(skipNext ? position + 1 : position));
        co_await Engine::Yield(Engine::PlayerLoopTiming::Update);
    }
    co_return std::make_shared<StageCompleted>();
}

} // namespace Hollowpine::Multiplication::App::Levels
