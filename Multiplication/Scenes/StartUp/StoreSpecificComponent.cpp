/*
 * Compares the build's store with the list once, at start; an empty list matches nothing, so the
 * object is then switched off in every build.
 */
#include "Multiplication/Scenes/StartUp/StoreSpecificComponent.h"

#include "Engine/Core/SceneObject.h"
#include "Infrastructure/Settings/AppBuildSettings.h"

#include <algorithm>

namespace Hollowpine::Multiplication::Scenes::StartUp {

void StoreSpecificComponent::Start() {
    const auto store = Infrastructure::Settings::AppBuildSettings::Store();
    GetSceneObject().SetActive(std::find(stores.begin(), stores.end(), store) != stores.end());
}

} // namespace Hollowpine::Multiplication::Scenes::StartUp
