#pragma once
// Marks the first run after an installation: reports the installation, lets the title
// ask for the game mode, and remembers that this installation has been marked.
#include "Engine/Core/Component.h"
#include "Infrastructure/Settings/SettingsBoolVariable.h"

#include <functional>
#include <memory>

namespace Hollowpine::Multiplication::Scenes::StartUp {

class NewInstallationMarker : public Engine::Component {
  public:
    // Editor field: reads true until the first run has marked the installation.
    std::shared_ptr<Infrastructure::Settings::SettingsBoolVariable> isNewInstall;
    // Whether the device belongs to a cloud test lab (never on the desktop). A lookup
    // that throws leaves everything as it was, so the next run tries again.
    std::function<bool()> isTestLab = [] { return false; };

    // The marking itself; Start() runs it.
    void Mark();

  protected:
    void Start() override { Mark(); }
};

} // namespace Hollowpine::Multiplication::Scenes::StartUp
