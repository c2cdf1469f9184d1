#pragma once
// Makes the object's sprite invisible on its first frame, keeping its colour, so a
// timeline or tween can fade it in later. Without a sprite renderer it does nothing.
#include "Engine/Core/Component.h"

namespace Hollowpine::Multiplication::App::Levels {

class HideOnStart : public Engine::Component {
protected:
    void Start() override;
};

} // namespace Hollowpine::Multiplication::App::Levels
