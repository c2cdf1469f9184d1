#pragma once
// Gives the koala a face when the state it sits on is entered, such as a wide smile for
// the celebration at the end of a level.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Infrastructure/IStateEnterHandler.h"

#include <string>

namespace Hollowpine::Multiplication::UI {

class KoalaFigure;

class KoalaFaceOnStateEnter : public Engine::Component, public Infrastructure::IStateEnterHandler {
  public:
    // Editor fields: the koala and the part it shows (a mouth shape, say "mouth_D").
    Engine::Ref<KoalaFigure> koala;
    std::string part;

    void OnEnterState() override;
};

} // namespace Hollowpine::Multiplication::UI
