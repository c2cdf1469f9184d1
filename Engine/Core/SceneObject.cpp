/*
 * Keeps the tree of scene objects, in which a parent or scene owns its nodes through shared
 * pointers and the nodes point back with plain ones. Changes of flag, parent or scene end in
 * UpdateHierarchyActivity, which compares the wanted activity with the current one and lets
 * Activate or Deactivate walk the subtree. Links are updated before that call, because the walk
 * runs callbacks that can look at or alter the tree. DestroyNow switches a subtree off, destroys
 * it from the children up, then unlinks it.
 */
#include "Engine/Core/SceneObject.h"

#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"

#include <algorithm>

namespace Engine {

SceneObject::SceneObject(std::string name) : Object(std::move(name)), transform_(*this) {}
SceneObject::~SceneObject() = default;

SceneObject* SceneObject::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) throw ArgumentOutOfRangeException("index");
    return children_[static_cast<std::size_t>(index)].get();
}

int SceneObject::SiblingIndex() const {
    if (parent_) {
        const auto& siblings = parent_->children_;
        for (std::size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i].get() == this) return static_cast<int>(i);
        return -1;
    }
    return scene_ ? scene_->RootIndex(*this) : -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& s) { return s.get() == this; });
    if (it == siblings.end()) return;
    auto self = *it;
    siblings.erase(it);
    const auto count = static_cast<int>(siblings.size());
    // The index counts places after removal. Moving A of A, B, C to 1 leaves B, C, then inserts to
    // give B, A, C; -1 or anything above 2 puts it last.
    const int at = index < 0 || index > count ? count : index;
    siblings.insert(siblings.begin() + at, std::move(self));
    SceneChanges::HierarchyChanged();
}

// Follows one name per step and never backtracks: of two living children with the same name only
// the first is searched. An empty path returns this object, and a trailing slash is ignored, so
// "Line/" finds Line.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* node = this;
    while (!path.empty() && node) {
        const auto slash = path.find('/');
        const auto name = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : node->children_)
            if (child->IsAlive() && child->Name() == name) {
                next = child.get();
                break;
            }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(node);
}

std::string SceneObject::Path() const {
    return parent_ ? parent_->Path() + "/" + Name() : Name();
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (auto* node = parent_; node; node = node->parent_)
        if (node == &ancestor) return true;
    return false;
}

SceneObject& SceneObject::CreateChild(std::string name) {
    auto child = std::make_shared<SceneObject>(std::move(name));
    auto& ref = *child;
    child->parent_ = this;
    child->scene_ = scene_;
    children_.push_back(std::move(child));
    ref.UpdateHierarchyActivity();
    return ref;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    // A null parent counts as no change only for an object already in a scene; one with no owner
    // goes on and joins the active scene.
    if (parent == parent_ && (parent || scene_)) return;
    if (parent == this || (parent && parent->IsChildOf(*this)))
        throw InvalidOperationException("A scene object cannot become a child of itself or of its descendant.");
    // Read before the links change, since world values are computed through the current parent.
    const Vector3 worldPosition = transform_.Position();
    const Vector3 worldEuler = transform_.EulerAngles();

    std::shared_ptr<SceneObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& s) { return s.get() == this; });
        // Takes a strong reference before the erase, which could otherwise free this object in the
        // middle of the move.
        self = *it;
        siblings.erase(it);
    } else if (scene_) {
        self = scene_->RemoveRoot(*this);
    } else {
        self = std::static_pointer_cast<SceneObject>(shared_from_this());
    }

    parent_ = parent;
    if (parent) {
        parent->children_.push_back(self);
        SetSceneRecursive(parent->scene_);
    } else {
        auto* scene = scene_ ? scene_ : &SceneManager::ActiveScene();
        scene->AddRoot(self);
        SetSceneRecursive(scene);
    }
    // Without this the local values stay and are read in the new parent's frame. The local scale
    // is kept either way.
    if (worldPositionStays) {
        transform_.SetPosition(worldPosition);
        transform_.SetEulerAngles(worldEuler);
    }
    SceneChanges::HierarchyChanged();
    UpdateHierarchyActivity();
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

// Marking "Canvas/TaskPanel/Line" moves the whole Canvas tree. The persistent scene is already
// loaded, so a tree marked while its own scene is under construction becomes active here if its
// root's flag is on.
void SceneObject::MarkPersistent() {
    if (parent_) {
        // Only whole trees survive: the root is kept.
        SceneObject* root = this;
        while (root->parent_) root = root->parent_;
        root->MarkPersistent();
        return;
    }
    auto& persistent = SceneManager::PersistentScene();
    if (scene_ == &persistent) return;
    std::shared_ptr<SceneObject> self = scene_ ? scene_->RemoveRoot(*this)
                                               : std::static_pointer_cast<SceneObject>(shared_from_this());
    persistent.AddRoot(std::move(self));
    SetSceneRecursive(&persistent);
    SceneChanges::HierarchyChanged();
    UpdateHierarchyActivity();
}

// One level is enough: the parent's flag already includes its ancestors, and a root depends on its
// scene being loaded.
bool SceneObject::ParentChainActive() const {
    if (parent_) return parent_->activeInHierarchy_;
    return scene_ && scene_->IsLoaded();
}

// Under an inactive parent this only records the wish; Activate reads it when the parent turns on.
void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateHierarchyActivity();
}

void SceneObject::UpdateHierarchyActivity() {
    if (!IsAlive()) return;
    const bool shouldBeActive = activeSelf_ && ParentChainActive();
    if (shouldBeActive && !activeInHierarchy_) Activate();
    else if (!shouldBeActive && activeInHierarchy_) Deactivate();
}

void SceneObject::Activate() {
    activeInHierarchy_ = true;
    // Callbacks may add components or change the tree: walk by index and re-check.
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
        // The copy keeps the component alive if its own callback removes it from the list.
        auto component = components_[i];
        component->Refresh();
    }
    for (std::size_t i = 0; i < children_.size() && activeInHierarchy_; ++i) {
        auto child = children_[i];
        // A child switched off by its own flag keeps its whole subtree off; one that a callback
        // has already activated is skipped.
        if (child->IsAlive() && child->activeSelf_ && !child->activeInHierarchy_) child->Activate();
    }
}

// Mirrors Activate: the flag drops first, components come before children, and the walk stops if a
// callback turns the object on again.
void SceneObject::Deactivate() {
    activeInHierarchy_ = false;
    for (std::size_t i = 0; i < components_.size() && !activeInHierarchy_; ++i) {
        auto component = components_[i];
        component->Refresh();
    }
    for (std::size_t i = 0; i < children_.size() && !activeInHierarchy_; ++i) {
        auto child = children_[i];
        if (child->activeInHierarchy_) child->Deactivate();
    }
}

Component& SceneObject::AttachComponent(std::shared_ptr<Component> component) {
    if (!IsAlive()) throw InvalidOperationException("Cannot add a component to a destroyed scene object.");
    component->Attach(*this);
    component->SetName(Name());
    auto& ref = *component;
    components_.push_back(std::move(component));
    SceneChanges::HierarchyChanged();
    // Comes last, so that code run from here finds the component attached and in the list.
    ref.Refresh();
    return ref;
}

void SceneObject::DetachComponent(Component& component) {
    std::erase_if(components_, [&component](const auto& c) { return c.get() == &component; });
    SceneChanges::HierarchyChanged();
}

void SceneObject::DestroyNow() {
    if (!IsAlive()) return;
    PlayerLoop::DeferResumptions deferred;
    // Switches off the active subtree before the destroy callbacks below run.
    if (activeInHierarchy_) Deactivate();
    // Children go first, then this object's components in order.
    auto children = children_;
    // A child erases itself from children_ as it goes, because this object still counts as alive;
    // looping over a copy keeps the iteration valid.
    for (auto& child : children) child->DestroyNow();
    auto components = components_;
    for (auto& component : components) component->RunOnDestroy();
    disposables_.Dispose();
    MarkDestroyed();

    // Leave the tree; the owner's reference is the last strong one.
    std::shared_ptr<SceneObject> keepAlive = std::static_pointer_cast<SceneObject>(shared_from_this());
    if (parent_) {
        if (parent_->IsAlive()) std::erase_if(parent_->children_, [this](const auto& c) { return c.get() == this; });
    } else if (scene_) {
        scene_->RemoveRoot(*this);
    }
    children_.clear();
    components_.clear();
    // Whoever still holds this object (a waiting task) must not reach a freed parent or scene.
    parent_ = nullptr;
    scene_ = nullptr;
    SceneChanges::HierarchyChanged();
}

SceneObject& CreateObject(std::string name) { return SceneManager::ActiveScene().CreateObject(std::move(name)); }

SceneObject& CreateObject(std::string name, SceneObject* parent) {
    return parent ? parent->CreateChild(std::move(name)) : CreateObject(std::move(name));
}

} // namespace Engine
