/*
 * Sends each scene load to one of two inner loaders, by looking up the file names of the target
 * and of the scene on screen in the protected list, and notes the origin before handing over.
 */
#include "Multiplication/Scenes/SceneLoading/GuardedSceneLoader.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/SceneManager.h"

#include <algorithm>

namespace Hollowpine::Multiplication::Scenes {

bool GuardedSceneLoader::IsProtected(const SceneReference& target) const {
    const std::string name = target.FileName();
    return std::find(protectedScenes.begin(), protectedScenes.end(), name) != protectedScenes.end();
}

Engine::Task<void> GuardedSceneLoader::LoadScene(SceneReference target) {
    if (!loader) throw Engine::InvalidOperationException("The guarded loader has no loader.");
    const std::string shown = Engine::SceneManager::ActiveScene().Name();
    // Written before the load, while the active scene is still the origin. The entry stays even if
    // the throw below ends the call.
    if (shown != target.FileName()) cameFrom[target.FileName()] = shown;
    const bool insideTheGate = IsProtected(SceneReference(shown));
    // The guard is needed only when crossing from an unprotected scene to a protected one; leaving
    // a protected scene takes the normal loader.
    if (IsProtected(target) && !insideTheGate) {
        // Without a guard a protected scene stays closed.
        if (!protectedLoader) throw Engine::InvalidOperationException("The guarded loader has no protected loader.");
        co_await protectedLoader->LoadScene(std::move(target));
    } else {
        co_await loader->LoadScene(std::move(target));
    }
}

std::string GuardedSceneLoader::CameFrom(const SceneReference& target) const {
    const auto found = cameFrom.find(target.FileName());
    return found == cameFrom.end() ? std::string() : found->second;
}

Engine::Task<void> GuardedSceneLoader::ReloadCurrentScene() {
    if (!loader) throw Engine::InvalidOperationException("The guarded loader has no loader.");
    co_await loader->ReloadCurrentScene();
}

} // namespace Hollowpine::Multiplication::Scenes
