#pragma once
// A track's bound object is either the target itself or a scene object that has
// the target as a component.
#include "Engine/Core/SceneObject.h"

namespace Engine {

template <class T>
[[nodiscard]] T* ResolveBindingTarget(Object* binding) {
    if (!binding) return nullptr;
    if (auto* direct = dynamic_cast<T*>(binding)) return direct;
    if (auto* object = dynamic_cast<SceneObject*>(binding)) return object->GetComponent<T>();
    return nullptr;
}

// The scene object a binding stands for: itself, or the object of a bound component.
[[nodiscard]] inline SceneObject* ResolveBindingObject(Object* binding) {
    if (!binding) return nullptr;
    if (auto* object = dynamic_cast<SceneObject*>(binding)) return object;
    if (auto* component = dynamic_cast<Component*>(binding)) return &component->GetSceneObject();
    return nullptr;
}

} // namespace Engine
