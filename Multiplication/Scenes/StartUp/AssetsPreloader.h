#pragma once
// Holds data assets (global variables, settings) so that they are loaded with the
// start-up scene and stay loaded while it exists. No behaviour of its own.
#include "Engine/Core/Asset.h"
#include "Engine/Core/Component.h"

#include <memory>
#include <vector>

namespace Hollowpine::Multiplication::Scenes::StartUp {

class AssetsPreloader : public Engine::Component {
  public:
    std::vector<std::shared_ptr<Engine::Asset>> scriptableObject;
};

} // namespace Hollowpine::Multiplication::Scenes::StartUp
