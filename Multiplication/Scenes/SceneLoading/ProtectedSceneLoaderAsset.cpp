/*
 * Puts a challenge before a load: a copy of the guard is built in the active scene, its answer is
 * awaited, and only true leads on to the inner loader. A refusal or a cancelled challenge removes
 * the copy and ends the task normally, so the caller sees no error.
 */
#include "Multiplication/Scenes/SceneLoading/ProtectedSceneLoaderAsset.h"

#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Multiplication/Scenes/SceneLoading/ProtectedSceneGuard.h"

namespace Hollowpine::Multiplication::Scenes {

Engine::Task<void> ProtectedSceneLoaderAsset::LoadScene(SceneReference target) {
    if (!protectedSceneGuardTemplate) throw Engine::InvalidOperationException("The protected loader has no guard.");
    if (!loader) throw Engine::InvalidOperationException("The protected loader has no inner loader.");

    auto& copy = Engine::SceneManager::ActiveScene().CreateObject("ProtectedSceneGuard");
    protectedSceneGuardTemplate(copy);
    // The challenge may last many frames, and the copy can be destroyed meanwhile. This reference
    // then yields null, where the plain one would dangle, and the clean-up at the end is skipped.
    Engine::Ref<Engine::SceneObject> guardObject(&copy);
    auto* guard = copy.GetComponentInChildren<ProtectedSceneGuard>(true);
    if (!guard) {
        // Removed before the throw, so that a template without a guard leaves no stray object in
        // the scene.
        Engine::Destroy(&copy);
        throw Engine::InvalidOperationException("The guard template holds no ProtectedSceneGuard.");
    }

    bool passed = false;
    try {
        passed = co_await guard->ChallengeUser(target.FileName());
    } catch (const Engine::OperationCanceledException&) {
        passed = false; // a dismissed challenge keeps the current scene
    }
    if (passed) {
        // The guard's copy goes with the old scene.
        co_await loader->LoadScene(target);
    } else if (auto object = guardObject.Get()) {
        Engine::Destroy(object);
    }
}

Engine::Task<void> ProtectedSceneLoaderAsset::ReloadCurrentScene() {
    if (!loader) throw Engine::InvalidOperationException("The protected loader has no inner loader.");
    co_await loader->ReloadCurrentScene();
}

} // namespace Hollowpine::Multiplication::Scenes
