/*
 * Sets only the sprite's alpha to 0 and leaves the renderer itself enabled, so raising the alpha
 * brings it back.
 */
#include "Multiplication/App/Levels/HideOnStart.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Render/SpriteRenderer.h"

namespace Hollowpine::Multiplication::App::Levels {

void HideOnStart::Start() {
    if (auto* sprite = GetSceneObject().GetComponent<Engine::SpriteRenderer>()) sprite->color.a = 0.0f;
}

} // namespace Hollowpine::Multiplication::App::Levels
