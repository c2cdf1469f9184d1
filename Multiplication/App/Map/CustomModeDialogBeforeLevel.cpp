#include "Multiplication/App/Map/CustomModeDialogBeforeLevel.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Multiplication/App/Map/MapPoint.h"
#include "Multiplication/App/UI/CustomMode/CustomModeDialogs.h"

namespace Hollowpine::Multiplication::App::Map {

Engine::Task<bool> ShowCustomModeDialogBeforeLevel(MapPoint& point) {
    // The dialog opens from the tapped point, so the child sees where it came from.
    const Engine::Vector3 from = point.GetSceneObject().GetTransform().Position();
    co_return co_await UI::CustomMode::ChooseCustomModeOperandsAsync(from);
}

} // namespace Hollowpine::Multiplication::App::Map
