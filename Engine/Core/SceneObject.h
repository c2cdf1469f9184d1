#pragma once
// A node of the scene tree: a name, an own active flag, a transform, children in
// order and components in order. The owner (a scene or a parent) holds it.
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Reactive/Disposable.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class Component;
class Scene;
void DestroyImmediate(Component* component);
void DestroyImmediate(SceneObject* object);

class SceneObject : public Object, public IDisposableOwner {
public:
    explicit SceneObject(std::string name);
    ~SceneObject() override;

    [[nodiscard]] Transform& GetTransform() { return transform_; }
    [[nodiscard]] const Transform& GetTransform() const { return transform_; }

    // Hierarchy
    [[nodiscard]] SceneObject* Parent() const { return parent_; }
    // Moves the object under another parent (nullptr: a root of its scene).
    void SetParent(SceneObject* parent, bool worldPositionStays = false);
    [[nodiscard]] int ChildCount() const { return static_cast<int>(children_.size()); }
    [[nodiscard]] SceneObject* GetChild(int index) const;
    [[nodiscard]] const std::vector<std::shared_ptr<SceneObject>>& Children() const { return children_; }
    [[nodiscard]] int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // The descendant at a path of child names separated by '/', or nullptr.
    [[nodiscard]] SceneObject* Find(std::string_view path) const;
    // Names from the root down, separated by '/'.
    [[nodiscard]] std::string Path() const;
    [[nodiscard]] bool IsChildOf(const SceneObject& ancestor) const;
    // Creates an empty child, last in order.
    SceneObject& CreateChild(std::string name);
    [[nodiscard]] Scene* GetScene() const { return scene_; }

    // Activity
    [[nodiscard]] bool ActiveSelf() const { return activeSelf_; }
    [[nodiscard]] bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Components
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    [[nodiscard]] T* GetComponent() const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const;
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const;
    template <class T>
    T& GetOrAddComponent() {
        if (auto* found = GetComponent<T>()) return *found;
        return AddComponent<T>();
    }
    [[nodiscard]] const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

    // Released when the object is destroyed.
    [[nodiscard]] CompositeDisposable& OwnedDisposables() override { return disposables_; }

    // Survives scene loads (moved to the persistent scene); roots only, like the engine expects.
    void MarkPersistent();

private:
    friend class Scene;
    friend class DestroyQueue;
    friend class Component;
    friend void DestroyImmediate(Component* component);
    friend void DestroyImmediate(SceneObject* object);

    Component& AttachComponent(std::shared_ptr<Component> component);
    void SetSceneRecursive(Scene* scene);
    void UpdateHierarchyActivity();
    void Activate();
    void Deactivate();
    [[nodiscard]] bool ParentChainActive() const;
    void DestroyNow();
    void DetachComponent(Component& component);

    Transform transform_;
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::shared_ptr<SceneObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    CompositeDisposable disposables_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
};

// Creates a root object in the active scene.
SceneObject& CreateObject(std::string name);
// Creates an object under a parent (or a root of the active scene when parent is null).
SceneObject& CreateObject(std::string name, SceneObject* parent);

} // namespace Engine

#include "Engine/Core/Component.h"

namespace Engine {

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AttachComponent(std::move(component));
    return ref;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& component : components_)
        if (component->IsAlive())
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_)
        if (component->IsAlive())
            if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
    return found;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* own = GetComponent<T>()) return own;
    for (const auto& child : children_)
        if (child->IsAlive())
            if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy_) return found;
    for (auto* own : GetComponents<T>()) found.push_back(own);
    for (const auto& child : children_)
        if (child->IsAlive())
            for (auto* nested : child->GetComponentsInChildren<T>(includeInactive)) found.push_back(nested);
    return found;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* node = this; node; node = node->parent_)
        if (auto* found = node->GetComponent<T>()) return found;
    return nullptr;
}

} // namespace Engine
