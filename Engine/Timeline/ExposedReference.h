#pragma once
// References from timeline data to scene objects. A clip stores a name; the player
// that plays the timeline maps names to objects of its scene, and the clip resolves
// the name when its behaviour is created (every time the graph is built).
#include "Engine/Core/Object.h"

#include <string>
#include <utility>

namespace Engine {

class IExposedPropertyTable {
public:
    virtual ~IExposedPropertyTable() = default;
    // The object registered under the name, or an empty reference.
    [[nodiscard]] virtual Ref<Object> GetReferenceValue(const std::string& name) const = 0;
};

template <class T>
struct ExposedReference {
    std::string exposedName;
    // Used when the name is empty or the table does not know it.
    Ref<T> defaultValue;

    ExposedReference() = default;
    explicit ExposedReference(std::string name) : exposedName(std::move(name)) {}

    [[nodiscard]] Ref<T> Resolve(const IExposedPropertyTable& table) const {
        if (!exposedName.empty()) {
            if (auto found = RefCast<T>(table.GetReferenceValue(exposedName))) return found;
        }
        return defaultValue;
    }
};

} // namespace Engine
