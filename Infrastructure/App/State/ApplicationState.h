#pragma once
// One application-wide state (such as a pause state): a data asset that carries
// nothing but its name.
#include "Engine/Core/Asset.h"

#include <memory>

namespace Hollowpine::Infrastructure::App::State {

class ApplicationState : public Engine::Asset {
public:
    using Engine::Asset::Asset;
};

using ApplicationStatePtr = std::shared_ptr<ApplicationState>;

} // namespace Hollowpine::Infrastructure::App::State
