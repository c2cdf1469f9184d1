#pragma once
// Conveniences on scene objects.
#include "Engine/Core/SceneObject.h"

#include <string>

namespace Hollowpine::Infrastructure {

class SceneObjectExtensions {
public:
    // The object's component of type T, added when it has none.
    template <class T>
    static T& GetOrAddComponent(Engine::SceneObject& object) {
        return object.GetOrAddComponent<T>();
    }
    // The direct child of that name, created empty under the parent when missing.
    static Engine::SceneObject& GetOrCreateChildObject(Engine::SceneObject& parent, const std::string& name);
    // Deactivates every object of the sequence (empty handles and pointers are skipped).
    template <class Range>
    static void DisableAll(const Range& objects) {
        for (const auto& object : objects)
            if (object) object->SetActive(false);
    }
};

} // namespace Hollowpine::Infrastructure
