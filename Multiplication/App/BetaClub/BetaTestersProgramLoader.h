#pragma once
// Shows the testers' club in the parents' section once the player has come far enough
// (past the remote minimum level; 1200 by default, so never) and a service is
// configured; once shown, it stays shown while its variable lives.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Infrastructure/Variables/GlobalBoolVariable.h"

#include <memory>

namespace Engine {
class SceneObject;
}

namespace Hollowpine::Multiplication::App::BetaClub {

class BetaTestersProgramLoader : public Engine::Component {
  public:
    Engine::Ref<Engine::SceneObject> betaTestersSection;
    std::shared_ptr<Infrastructure::Variables::GlobalBoolVariable> betaTestersWasActivated;

  protected:
    void Start() override;
};

} // namespace Hollowpine::Multiplication::App::BetaClub
