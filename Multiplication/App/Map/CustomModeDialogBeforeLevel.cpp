#include "Multiplication/App/Map/CustomModeDialogBeforeLevel.h"

#include "Engine/Core/Log.h"
#include "Multiplication/App/Map/MapPoint.h"

namespace Hollowpine::Multiplication::App::Map {

Engine::Task<bool> ShowCustomModeDialogBeforeLevel(MapPoint& point) {
    // The custom-mode dialog is not part of this build yet: the level starts with the
    // tables chosen last.
    Engine::Log::Information("[MapPoint]: level " + std::to_string(point.sectionId) + "." +
                             std::to_string(point.levelId) + " starts with the custom tables chosen before");
    co_return true;
}

} // namespace Hollowpine::Multiplication::App::Map
