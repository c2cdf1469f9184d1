#pragma once
// Sets the alpha channel of a character's skeleton colour to each value of a local
// float variable while active (the whole character fades); red, green and blue stay.
#include "Engine/Skeleton/SkeletonRenderer.h"
#include "Infrastructure/ReactiveBaseComponent.h"
#include "Infrastructure/Variables/LocalFloatVariable.h"

namespace Hollowpine::Infrastructure::App::Variables::Bindings {

class BindSkeletonAnimationColorAlphaChannelToLocalVariable : public ReactiveBaseComponent {
  public:
    Engine::Ref<Engine::Skeletal::SkeletonRenderer> skeletonAnimation;
    Engine::Ref<Infrastructure::Variables::LocalFloatVariable> variable;

  protected:
    void OnActivate() override;
};

} // namespace Hollowpine::Infrastructure::App::Variables::Bindings
