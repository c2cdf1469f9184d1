#pragma once
// A component of an object looked up once, and again only after the tree changed: for
// what asks every frame (a type look-up walks every component of the object).
#include "Engine/Core/SceneObject.h"

#include <cstdint>
#include <limits>

namespace Engine {

template <class T>
class FoundComponent {
public:
    [[nodiscard]] T* In(const SceneObject& object) const {
        if (foundAt_ != SceneChanges::HierarchyVersion() || object_ != &object) {
            found_ = object.GetComponent<T>();
            foundAt_ = SceneChanges::HierarchyVersion();
            object_ = &object;
        }
        return found_;
    }

private:
    mutable T* found_ = nullptr;
    mutable const SceneObject* object_ = nullptr;
    mutable std::uint64_t foundAt_ = std::numeric_limits<std::uint64_t>::max();
};

} // namespace Engine
