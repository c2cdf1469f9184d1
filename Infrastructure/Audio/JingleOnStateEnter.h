#pragma once
// Plays a jingle when the state it sits on is entered, such as the win jingle on the
// final stage of a level.
#include "Engine/Core/Component.h"
#include "Infrastructure/IStateEnterHandler.h"

#include <string>

namespace Hollowpine::Infrastructure::Audio {

class JingleOnStateEnter : public Engine::Component, public IStateEnterHandler {
  public:
    // Editor field: the jingle's name (Music/<name>.ogg).
    std::string jingle;

    void OnEnterState() override;
};

} // namespace Hollowpine::Infrastructure::Audio
