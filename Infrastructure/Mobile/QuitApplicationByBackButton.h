#pragma once
// Quits the application when the back key (Escape, which Android's back button
// sends) goes down.
#include "Engine/Core/Component.h"

namespace Hollowpine::Infrastructure::Mobile {

class QuitApplicationByBackButton : public Engine::Component {
  protected:
    void Update() override;
};

} // namespace Hollowpine::Infrastructure::Mobile
