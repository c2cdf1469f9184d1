#pragma once
// What stands in front of a protected scene (the parental gate): a challenge that
// completes with true when the user passed it.
#include "Engine/Async/Task.h"
#include "Engine/Core/Component.h"

#include <string>

namespace Hollowpine::Multiplication::Scenes {

class ProtectedSceneGuard : public Engine::Component {
  public:
    // context names what is being opened (the target scene's file name), for analytics.
    virtual Engine::Task<bool> ChallengeUser(std::string context) = 0;
};

} // namespace Hollowpine::Multiplication::Scenes
