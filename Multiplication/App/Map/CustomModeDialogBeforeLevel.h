#pragma once
// The parent's choice of tables, asked before a level is played in the custom mode.
#include "Engine/Async/Task.h"

namespace Hollowpine::Multiplication::App::Map {

class MapPoint;

// Shows the custom-mode settings dialog from the point and completes with true when the
// level may start, false when it was cancelled.
Engine::Task<bool> ShowCustomModeDialogBeforeLevel(MapPoint& point);

} // namespace Hollowpine::Multiplication::App::Map
