#pragma once
// A scene: the root objects built by one scene builder. A scene under
// construction is not loaded: its objects get no callbacks until it activates.
#include "Engine/Core/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Scene {
public:
    Scene(std::string name, std::string path);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    [[nodiscard]] const std::string& Name() const { return name_; }
    // The scene's path in the build, such as "Scenes/Map.scene".
    [[nodiscard]] const std::string& Path() const { return path_; }
    [[nodiscard]] bool IsLoaded() const { return loaded_; }

    // Creates a root object, last in order.
    SceneObject& CreateObject(std::string name);
    [[nodiscard]] const std::vector<std::shared_ptr<SceneObject>>& RootObjects() const { return roots_; }
    // The object at a path of names from a root, such as "Canvas/TaskPanel/Line".
    [[nodiscard]] SceneObject* Find(std::string_view path) const;

    // Scene loading only: a loaded scene's objects receive their callbacks.
    void SetLoaded(bool loaded);

private:
    friend class SceneObject;
    friend class SceneManager;

    void AddRoot(std::shared_ptr<SceneObject> object, int index = -1);
    std::shared_ptr<SceneObject> RemoveRoot(SceneObject& object);
    [[nodiscard]] int RootIndex(const SceneObject& object) const;
    void DestroyAll();

    std::string name_;
    std::string path_;
    std::vector<std::shared_ptr<SceneObject>> roots_;
    bool loaded_ = false;
};

} // namespace Engine
