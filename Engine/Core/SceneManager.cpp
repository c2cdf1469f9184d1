/*
 * Keeps the registered scene builders, the active scene and the queue of scene loads.
 * LoadSceneAsync only queues an operation; ProcessLoads, called repeatedly, builds the scene at
 * the front of the queue in one call and activates it in a later one, once activation is allowed.
 * Activation destroys the old scene, marks the new one loaded, then tells the listeners and last
 * the operation's own callbacks. There is an active scene from the start, an empty loaded one, and
 * a persistent scene is created on first use and left alone by loads.
 */
#include "Engine/Core/SceneManager.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Log.h"

#include <algorithm>
#include <map>
#include <utility>

namespace Engine {
namespace {

struct Registration {
    SceneBuilder builder;
    std::string path;
};

struct SceneManagerState {
    std::map<std::string, Registration> registry;
    std::unique_ptr<Scene> active = std::make_unique<Scene>("Untitled", "");
    std::unique_ptr<Scene> persistent;
    std::vector<std::shared_ptr<SceneLoadOperation>> loads;
    std::vector<std::pair<std::uint64_t, SceneManager::SceneLoadedListener>> listeners;
    std::uint64_t nextListener = 1;
    SceneManagerState() { active->SetLoaded(true); }
};

SceneManagerState& State() {
    static SceneManagerState state;
    return state;
}

// Takes the part after the last slash up to its first dot: "Scenes/Map.scene" gives "Map", and so
// does "Map.v2.scene".
std::string FileStem(const std::string& path) {
    auto name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    return name.substr(0, name.find('.'));
}

} // namespace

void SceneLoadOperation::OnCompleted(std::function<void()> callback) {
    // A callback added after completion runs at once, inside this call, so a late caller is not
    // left waiting.
    if (done_) callback();
    else callbacks_.push_back(std::move(callback));
}

void SceneManager::Register(const std::string& name, SceneBuilder builder, std::string path) {
    if (path.empty()) path = "Scenes/" + name + ".scene";
    // Registering a name again replaces its builder and path.
    State().registry[name] = Registration{std::move(builder), std::move(path)};
}

std::string SceneManager::ResolveName(const std::string& nameOrPath) {
    auto& registry = State().registry;
    // An exact name wins over a path, and a path over the file stem. The stem ignores folders, so
    // "Other/Map.scene" still finds a scene registered as "Map". An empty result means not found.
    if (registry.contains(nameOrPath)) return nameOrPath;
    for (const auto& [name, registration] : registry)
        if (registration.path == nameOrPath) return name;
    const auto stem = FileStem(nameOrPath);
    return registry.contains(stem) ? stem : std::string{};
}

bool SceneManager::IsRegistered(const std::string& nameOrPath) { return !ResolveName(nameOrPath).empty(); }

std::vector<std::string> SceneManager::RegisteredNames() {
    std::vector<std::string> names;
    for (const auto& [name, registration] : State().registry) names.push_back(name);
    return names;
}

std::string SceneManager::PathOf(const std::string& name) {
    auto& registry = State().registry;
    auto it = registry.find(ResolveName(name));
    return it == registry.end() ? std::string{} : it->second.path;
}

Scene& SceneManager::ActiveScene() { return *State().active; }

Scene& SceneManager::PersistentScene() {
    auto& state = State();
    if (!state.persistent) {
        state.persistent = std::make_unique<Scene>("DontDestroyOnLoad", "");
        state.persistent->SetLoaded(true);
    }
    return *state.persistent;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& nameOrPath) {
    // Resolved at the request, so an unknown scene throws to the caller here rather than later in
    // the frame loop.
    const auto name = ResolveName(nameOrPath);
    if (name.empty()) throw ArgumentException("Scene '" + nameOrPath + "' is not registered.", "nameOrPath");
    auto operation = std::make_shared<SceneLoadOperation>();
    operation->sceneName_ = name;
    State().loads.push_back(operation);
    return operation;
}

Disposable SceneManager::AddSceneLoadedListener(SceneLoadedListener listener) {
    auto& state = State();
    const auto id = state.nextListener++;
    state.listeners.emplace_back(id, std::move(listener));
    // Removal goes by id, not position, so it holds when other listeners have come or gone and
    // does nothing the second time.
    return Disposable([id] { std::erase_if(State().listeners, [id](const auto& l) { return l.first == id; }); });
}

bool SceneManager::IsLoading() { return !State().loads.empty(); }

void SceneManager::ProcessLoads() {
    auto& state = State();
    if (state.loads.empty()) return;
    // One load at a time, in request order; a later load waits for the earlier.
    auto operation = state.loads.front();
    if (!operation->built_) {
        const auto& registration = state.registry.at(operation->sceneName_);
        operation->scene_ = std::make_unique<Scene>(operation->sceneName_, registration.path);
        try {
            registration.builder(*operation->scene_);
        } catch (const std::exception& error) {
            Log::Exception("Building scene " + operation->sceneName_ + " failed: " + error.what());
        }
        // Set even when the builder threw a standard exception: the error is logged and the scene
        // goes on to activation with the objects made so far.
        operation->built_ = true;
        // Progress stands at 0.9 while the built scene waits for activation and reaches 1 only
        // once it is active.
        operation->progress_ = 0.9f;
        return; // activation no earlier than the next frame
    }
    // A held operation stays at the front of the queue, so later loads wait until it is allowed to
    // activate.
    if (!operation->allowActivation_) return;

    // Taken off the queue before any callback runs, so IsLoading no longer counts this load; the
    // local pointer keeps the operation alive.
    state.loads.erase(state.loads.begin());
    // The old scene stays the active one while it unloads: destroy callbacks may ask for it
    // or create objects, which go with it.
    state.active->DestroyAll();
    // The new scene takes the active place before the old Scene object is freed, so ActiveScene
    // has a scene to return throughout.
    auto old = std::exchange(state.active, std::move(operation->scene_));
    old.reset();
    state.active->SetLoaded(true);
    operation->progress_ = 1.0f;
    // Set before the callbacks run, so an OnCompleted call made from one of them runs directly
    // instead of joining a list already taken.
    operation->done_ = true;

    // Iterates over a copy, as a listener may add listeners or dispose of its own.
    auto listeners = state.listeners;
    for (auto& [id, listener] : listeners) listener(*state.active);
    auto callbacks = std::move(operation->callbacks_);
    for (auto& callback : callbacks) callback();
}

void SceneManager::Reset(bool keepRegistrations) {
    auto& state = State();
    state.loads.clear();
    // Objects are destroyed while both scenes are still in place, so destroy callbacks can still
    // reach them.
    if (state.active) state.active->DestroyAll();
    if (state.persistent) state.persistent->DestroyAll();
    state.persistent.reset();
    state.active = std::make_unique<Scene>("Untitled", "");
    state.active->SetLoaded(true);
    // The id counter is not restarted, so a Disposable from before the reset cannot remove a
    // listener added after it.
    state.listeners.clear();
    if (!keepRegistrations) state.registry.clear();
}

} // namespace Engine
