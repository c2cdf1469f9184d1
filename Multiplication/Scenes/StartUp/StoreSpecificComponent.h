#pragma once
// Keeps its scene object only in the builds for the listed stores: on the first frame
// the object is set active exactly when the build's store is one of them.
#include "Engine/Core/Component.h"
#include "Infrastructure/Settings/Store.h"

#include <vector>

namespace Hollowpine::Multiplication::Scenes::StartUp {

class StoreSpecificComponent : public Engine::Component {
  public:
    std::vector<Infrastructure::Settings::Store> stores;

  protected:
    void Start() override;
};

} // namespace Hollowpine::Multiplication::Scenes::StartUp
