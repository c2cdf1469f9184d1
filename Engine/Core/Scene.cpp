/*
 * Keeps a scene's root objects alive through shared pointers and looks objects up by
 * slash-separated path. Creating a root or changing the loaded flag makes the roots concerned work
 * out their activity again. The destructor ends in DestroyAll, which destroys the living roots and
 * empties the list.
 */
#include "Engine/Core/Scene.h"

#include <algorithm>

namespace Engine {

Scene::Scene(std::string name, std::string path) : name_(std::move(name)), path_(std::move(path)) {}

Scene::~Scene() { DestroyAll(); }

SceneObject& Scene::CreateObject(std::string name) {
    auto object = std::make_shared<SceneObject>(std::move(name));
    auto& ref = *object;
    object->scene_ = this;
    roots_.push_back(std::move(object));
    // Comes after scene_ is set and the root is listed, so the object is already in place when its
    // activity is worked out.
    ref.UpdateHierarchyActivity();
    return ref;
}

SceneObject* Scene::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const auto rootName = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (!root->IsAlive() || root->Name() != rootName) continue;
        if (slash == std::string_view::npos) return root.get();
        // "A/B/C" asks each living root named A for "B/C"; when one lacks it, the next root of
        // that name is tried.
        if (auto* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Scene::AddRoot(std::shared_ptr<SceneObject> object, int index) {
    const auto count = static_cast<int>(roots_.size());
    // An index below 0 or beyond the end appends.
    const int at = index < 0 || index > count ? count : index;
    roots_.insert(roots_.begin() + at, std::move(object));
}

std::shared_ptr<SceneObject> Scene::RemoveRoot(SceneObject& object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&object](const auto& r) { return r.get() == &object; });
    if (it == roots_.end()) return nullptr;
    // Copied before the erase, so the object outlives its removal from the list.
    auto removed = *it;
    roots_.erase(it);
    return removed;
}

int Scene::RootIndex(const SceneObject& object) const {
    for (std::size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i].get() == &object) return static_cast<int>(i);
    return -1;
}

void Scene::SetLoaded(bool loaded) {
    if (loaded_ == loaded) return;
    loaded_ = loaded;
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        // The index and the held pointer keep this loop valid if the update changes the roots.
        auto root = roots_[i];
        root->UpdateHierarchyActivity();
    }
}

void Scene::DestroyAll() {
    while (!roots_.empty()) {
        auto root = roots_.back();
        if (root->IsAlive()) root->DestroyNow();
        // Destroys from last to first. Erasing by value does no harm if the root has already left
        // the list.
        std::erase(roots_, root);
    }
    loaded_ = false;
}

} // namespace Engine
