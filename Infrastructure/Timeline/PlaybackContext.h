#pragma once
// Where a timeline is being played. Inside the running game (an Application
// exists) tracks leave their last values when the timeline stops, unless a track
// says otherwise. Without one, a tool is previewing the timeline, and the tracks
// that restore their target after a preview do so when the graph stops.
#include "Engine/Core/Application.h"

namespace Hollowpine::Timeline {

[[nodiscard]] inline bool IsApplicationRunning() { return Engine::Application::Current() != nullptr; }

} // namespace Hollowpine::Timeline
