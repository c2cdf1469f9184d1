#include "Infrastructure/App/State/GameRunningStateManager.h"

#include "Engine/Audio/AudioListener.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"

namespace Hollowpine::Infrastructure::App::State {

void EngineGameTimeLoop::Stop() {
    Engine::Time::SetTimeScale(0);
    Engine::AudioListener::SetPaused(true);
}

void EngineGameTimeLoop::Resume() {
    Engine::Time::SetTimeScale(1);
    Engine::AudioListener::SetPaused(false);
}

void GameRunningStateManager::Start() {
    Engine::Ref<GameRunningStateManager> self(this);
    // Run scope: both last as long as the run (the handles only guard against a destroyed manager).
    sceneLoaded = Engine::SceneManager::AddSceneLoadedListener([self](Engine::Scene&) {
        auto* manager = self.Get();
        if (!manager) return;
        manager->holdStopped = false;
        if (manager->timeLoop) manager->timeLoop->Resume();
    });
    if (applicationState) {
        (void)applicationState->Subscribe([self](const ApplicationStatePtr& value) {
            if (auto* manager = self.Get()) manager->OnStateChanged(value);
        });
    }
    GetSceneObject().MarkPersistent();
}

void GameRunningStateManager::OnStateChanged(const ApplicationStatePtr& value) {
    const bool wasStopped = holdStopped;
    holdStopped = value == pauseGameState;
    if (!timeLoop) return;
    if (holdStopped) timeLoop->Stop();
    // Only the end of a pause resumes: a change between two running states (a level
    // starting, an action announcing itself) leaves the speed its stage has set.
    else if (wasStopped) timeLoop->Resume();
}

void GameRunningStateManager::LateUpdate() {
    // A stage that begins in the pause sets its speed; the pause still holds (late in the
    // frame, after the stages have run).
    if (holdStopped && timeLoop) timeLoop->Stop();
}

} // namespace Hollowpine::Infrastructure::App::State
