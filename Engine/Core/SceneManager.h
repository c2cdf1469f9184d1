#pragma once
// Scenes are registered by name with a builder function. Loading happens in
// the background: the builder runs, progress stops at 0.9 until activation is
// allowed, then the old scene is destroyed (except persistent objects), the new
// one becomes active and the scene-loaded notification is raised.
#include "Engine/Core/Scene.h"
#include "Engine/Reactive/Disposable.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

using SceneBuilder = std::function<void(Scene&)>;

class SceneLoadOperation {
public:
    [[nodiscard]] float Progress() const { return progress_; }
    [[nodiscard]] bool IsDone() const { return done_; }
    [[nodiscard]] bool AllowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    [[nodiscard]] const std::string& SceneName() const { return sceneName_; }
    // Runs when the scene has become active (at once if it already has).
    void OnCompleted(std::function<void()> callback);

private:
    friend class SceneManager;
    std::string sceneName_;
    std::unique_ptr<Scene> scene_;
    float progress_ = 0;
    bool allowActivation_ = true;
    bool built_ = false;
    bool done_ = false;
    std::vector<std::function<void()>> callbacks_;
};

class SceneManager {
public:
    static void Register(const std::string& name, SceneBuilder builder, std::string path = {});
    [[nodiscard]] static bool IsRegistered(const std::string& nameOrPath);
    [[nodiscard]] static std::vector<std::string> RegisteredNames();
    // The registered name for a name or a path; empty when unknown.
    [[nodiscard]] static std::string ResolveName(const std::string& nameOrPath);
    [[nodiscard]] static std::string PathOf(const std::string& name);

    [[nodiscard]] static Scene& ActiveScene();
    // The scene that holds objects surviving scene loads.
    [[nodiscard]] static Scene& PersistentScene();

    // Starts loading; the scene replaces the active one at the end of a later frame.
    // Unknown names throw ArgumentException.
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& nameOrPath);

    using SceneLoadedListener = std::function<void(Scene&)>;
    static Disposable AddSceneLoadedListener(SceneLoadedListener listener);

    // Called by the frame loop at the end of each frame.
    static void ProcessLoads();
    // Whether a load was asked for and has not finished.
    [[nodiscard]] static bool IsLoading();
    // Called by the application: destroys every scene, clears loads and listeners.
    static void Reset(bool keepRegistrations);
};

} // namespace Engine
