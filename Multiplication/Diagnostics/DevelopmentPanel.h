#pragma once
// The pieces of the development panel: the installation id shown for support, and two
// buttons that ask for a review at once, with the game's question or the store's sheet.
#include "Engine/Async/Task.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

#include <memory>

namespace Engine {
class Button;
class Text;
} // namespace Engine

namespace Hollowpine::Multiplication::Areas::Rating {
class CustomRateUsDialog;
class RateUs;
} // namespace Hollowpine::Multiplication::Areas::Rating

namespace Hollowpine::Multiplication::Diagnostics {

// Shows the installation id (8-4-4-4-12), or nothing when there is none.
class CrashReporterInstallIdLabel : public Engine::Component {
  public:
    Engine::Ref<Engine::Text> label;

  protected:
    void Start() override;

  private:
    Engine::Task<void> ShowAsync();
};

// Each click asks with the game's question, whether or not the game was rated, and
// reports nothing.
class ShowCustomRateUsDialogButton : public Engine::Component {
  public:
    Engine::Ref<Engine::Button> button;
    std::shared_ptr<Areas::Rating::CustomRateUsDialog> dialogTemplate;

  protected:
    void Start() override;

  private:
    Engine::Task<void> LoopAsync();
};

// Each click asks through the store's sheet, reported with the context "DevSettingsMenu".
class ShowSystemRateUsDialogButton : public Engine::Component {
  public:
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Areas::Rating::RateUs> rateUsComponent;

  protected:
    void Start() override;

  private:
    Engine::Task<void> LoopAsync();
};

} // namespace Hollowpine::Multiplication::Diagnostics
