#pragma once
// The intro cut-scene. While skipping is allowed (a remote switch) its proceed button is
// shown during the timelines as a skip button: a tap loads the next scene at once and no
// further stage of the container runs. Otherwise, once the timelines have ended, the
// button takes the continue label (shown with its own timeline if it was hidden) and the
// stage waits for its tap.
#include "Engine/Core/Object.h"
#include "Engine/Localization/LocalizedString.h"
#include "Engine/Reactive/Disposable.h"
#include "Multiplication/App/Levels/ISceneLoader.h"
#include "Multiplication/App/Levels/LevelStage.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Button;
class Text;
class TimelinePlayer;
} // namespace Engine

namespace Hollowpine::Multiplication::App::Levels {

class IntoCinematicStage : public LevelStage {
  public:
    // Editor fields.
    Engine::Ref<Engine::Button> proceedButton;
    Engine::Ref<Engine::Text> proceedButtonLabel;
    Engine::LocalizedString proceedButtonLabelText;
    std::shared_ptr<ISceneLoader> sceneLoader;
    // What a skip loads.
    std::string sceneReference;
    std::vector<Engine::Ref<Engine::TimelinePlayer>> timelines;
    Engine::Ref<Engine::TimelinePlayer> showButtonTimeline;

    Engine::Task<StageRunResult> Run() override;

  protected:
    void OnDisable() override { subscriptions.Clear(); }

  private:
    void ShowContinueLabel();

    Engine::CompositeDisposable subscriptions;
};

} // namespace Hollowpine::Multiplication::App::Levels
