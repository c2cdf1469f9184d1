#pragma once
// A behaviour attached to a scene object. The frame loop calls, in this order:
//   Awake      once, when its object is first active in the hierarchy;
//   OnEnable   on every activation (object active and component enabled);
//   Start      once, on the first frame, before its first Update;
//   Update / LateUpdate  every frame while active and enabled;
//   OnDisable  on every deactivation, only after an OnEnable;
//   OnDestroy  once, only after Awake.
#include "Engine/Core/Object.h"

#include <cstddef>

namespace Engine {

class SceneObject;
class Transform;
class Component;
void DestroyImmediate(Component* component);

class Component : public Object {
public:
    Component();
    ~Component() override;

    [[nodiscard]] SceneObject& GetSceneObject() const { return *owner_; }
    // Whether it has been added to a scene object (always, once AddComponent returned).
    [[nodiscard]] bool IsAttached() const { return owner_ != nullptr; }
    [[nodiscard]] Transform& GetTransform() const;
    [[nodiscard]] bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    [[nodiscard]] bool IsActiveAndEnabled() const;
    [[nodiscard]] bool HasStarted() const { return started_; }
    [[nodiscard]] bool HasAwoken() const { return awoken_; }

    template <class T>
    [[nodiscard]] T* GetComponent() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class ComponentSystem;
    friend class DestroyQueue;
    friend struct ComponentSlots;
    friend void DestroyImmediate(Component* component);

    void Attach(SceneObject& owner) { owner_ = &owner; }
    // Brings the callbacks in line with the object's and the flag's state.
    void Refresh();
    void RunAwake();
    void RunOnEnable();
    void RunOnDisable();
    void RunStart();
    void RunOnDestroy();

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false; // OnEnable ran and OnDisable not yet
    bool started_ = false;
    bool destroyCalled_ = false;
    std::ptrdiff_t updateSlot_ = -1;
    std::ptrdiff_t startSlot_ = -1;
};

} // namespace Engine

#include "Engine/Core/SceneObject.h"

template <class T>
T* Engine::Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}
