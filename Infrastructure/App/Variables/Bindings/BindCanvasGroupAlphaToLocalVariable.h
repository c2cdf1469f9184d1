#pragma once
// Sets the alpha of a canvas group to each value of a local float variable while
// active (kept within 0..1, the range a group's alpha has).
#include "Engine/UI/CanvasGroup.h"
#include "Infrastructure/ReactiveBaseComponent.h"
#include "Infrastructure/Variables/LocalFloatVariable.h"

namespace Hollowpine::Infrastructure::App::Variables::Bindings {

class BindCanvasGroupAlphaToLocalVariable : public ReactiveBaseComponent {
  public:
    Engine::Ref<Engine::CanvasGroup> target;
    Engine::Ref<Infrastructure::Variables::LocalFloatVariable> variable;

  protected:
    void OnActivate() override;
};

} // namespace Hollowpine::Infrastructure::App::Variables::Bindings
