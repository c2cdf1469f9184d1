/*
 * Answers a failed scene build with a load of one fixed scene, until the returned subscription is
 * disposed.
 */
#include "Game/Application/SceneBuildFallback.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"

namespace Hollowpine::Game {

Engine::Disposable FallBackWhenASceneFailsToBuild(std::string fallbackScene) {
    return Engine::SceneManager::AddSceneBuildFailedListener(
        [fallbackScene = std::move(fallbackScene)](const std::string& scene, const std::string& error) {
            // Loading the fallback again after its own failure could fail the same way and bring
            // the run back here without end.
            if (scene == fallbackScene) {
                Engine::Log::Error("[Scenes]: the screen " + scene + " could not be built (" + error +
                                   ") and there is no screen to go back to");
                return;
            }
            Engine::Log::Error("[Scenes]: the screen " + scene + " could not be built (" + error +
                               "); the game goes back to the screen " + fallbackScene);
            (void)Engine::SceneManager::LoadSceneAsync(fallbackScene);
        });
}

} // namespace Hollowpine::Game
