#pragma once
// The parental gate as the game builds it, and the one way into a place for grown-ups.
#include "Engine/Async/Task.h"
#include "Multiplication/Scenes/SceneLoading/ProtectedSceneLoaderAsset.h"

#include <string>

namespace Engine {
class SceneObject;
}

namespace Hollowpine::Multiplication::App::UI::Parents {

class ParentGateScenesGuard;

// Builds the gate, hidden, over the whole of `parent` (a canvas or a rectangle on one).
ParentGateScenesGuard& BuildParentGate(Engine::SceneObject& parent);

// The guard template of a protected scene loader: the gate on its own canvas above
// the screen, under the root object the loader creates.
[[nodiscard]] Scenes::ProtectedSceneLoaderAsset::GuardTemplate ParentGateTemplate();

// Shows the gate over the current screen and waits: true when a grown-up passed it,
// false when it was closed or its scene went away. `context` names what it guards in
// analytics (a scene's name, or a fixed name for a link).
Engine::Task<bool> PassParentalGateAsync(std::string context);

} // namespace Hollowpine::Multiplication::App::UI::Parents
