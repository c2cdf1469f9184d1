#pragma once
// A small looping timeline for the gallery: a panel fades in, a ball crosses it
// and comes back, the panel fades out, and it starts again.
#include "Engine/Core/SceneObject.h"

namespace Hollowpine::Infrastructure::Timeline {

// Builds the demo's widgets and its playing TimelinePlayer under `parent` (which
// becomes a canvas when it is not inside one).
void BuildTimelineDemo(Engine::SceneObject& parent);

} // namespace Hollowpine::Infrastructure::Timeline
