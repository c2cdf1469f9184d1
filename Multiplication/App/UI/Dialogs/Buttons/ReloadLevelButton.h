#pragma once
// A button that plays the current level again from its start: it loads the active
// scene anew through the scene loader.
#include "Engine/Async/Task.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Reactive/Disposable.h"

#include <memory>

namespace Engine {
class Button;
}
namespace Hollowpine::Multiplication::Scenes {
class SceneLoader;
}

namespace Hollowpine::Multiplication::App::UI::Dialogs {

class ReloadLevelButton : public Engine::Component {
  public:
    // Editor fields.
    Engine::Ref<Engine::Button> button;
    std::shared_ptr<Scenes::SceneLoader> loader;

    Engine::Task<void> ReloadLevel();

  protected:
    void Start() override;
    void OnDestroy() override { subscription.Dispose(); }

  private:
    Engine::Disposable subscription;
};

} // namespace Hollowpine::Multiplication::App::UI::Dialogs
