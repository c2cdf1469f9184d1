#pragma once
// The object, or nullptr when it is missing or destroyed.
#include "Engine/Core/Object.h"

#include <memory>

namespace Hollowpine::Infrastructure {

class EngineObjectExtensions {
public:
    template <class T>
    [[nodiscard]] static T* Checked(T* object) {
        return object && object->IsAlive() ? object : nullptr;
    }
    template <class T>
    [[nodiscard]] static T* Checked(const Engine::Ref<T>& object) {
        return object.Get();
    }
    template <class T>
    [[nodiscard]] static T* Checked(const std::shared_ptr<T>& object) {
        return Checked(object.get());
    }
};

} // namespace Hollowpine::Infrastructure
