/*
 * Looks for a living direct child with exactly that name, the first match winning, and creates one
 * when there is none.
 */
#include "Infrastructure/Extensions/SceneObjectExtensions.h"

namespace Hollowpine::Infrastructure {

Engine::SceneObject& SceneObjectExtensions::GetOrCreateChildObject(Engine::SceneObject& parent, const std::string& name) {
    for (const auto& child : parent.Children())
        if (child->IsAlive() && child->Name() == name) return *child;
    return parent.CreateChild(name);
}

} // namespace Hollowpine::Infrastructure
