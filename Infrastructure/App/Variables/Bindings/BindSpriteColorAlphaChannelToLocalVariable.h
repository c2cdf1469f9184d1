#pragma once
// Sets the alpha channel of a sprite's colour to each value of a local float
// variable while active; red, green and blue stay as they are.
#include "Engine/Render/SpriteRenderer.h"
#include "Infrastructure/ReactiveBaseComponent.h"
#include "Infrastructure/Variables/LocalFloatVariable.h"

namespace Hollowpine::Infrastructure::App::Variables::Bindings {

class BindSpriteColorAlphaChannelToLocalVariable : public ReactiveBaseComponent {
  public:
    Engine::Ref<Engine::SpriteRenderer> sprite;
    Engine::Ref<Infrastructure::Variables::LocalFloatVariable> variable;

  protected:
    void OnActivate() override;
};

} // namespace Hollowpine::Infrastructure::App::Variables::Bindings
