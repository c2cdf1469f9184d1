#pragma once
// The base of the game's dialogs: the OK and Cancel buttons, the content that holds
// everything visible (hidden until shown), and optional opening and closing timelines.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Reactive/Disposable.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Multiplication/App/UI/Dialogs/IModalDialog.h"

namespace Engine {
class Button;
class SceneObject;
} // namespace Engine

namespace Hollowpine::Multiplication::App::UI::Dialogs {

class ModalDialog : public Engine::Component, public IModalDialog {
  public:
    // Editor fields.
    Engine::Ref<Engine::Button> okButton;
    Engine::Ref<Engine::Button> cancelButton;
    Engine::Ref<Engine::SceneObject> content;
    Engine::Ref<Engine::TimelinePlayer> showTimeline;
    Engine::Ref<Engine::TimelinePlayer> hideTimeline;

    Engine::Task<ModalDialogResult> Show(bool autoHide) override = 0;
    // Releases what the dialog listens to.
    void Dispose() { subscriptions.Clear(); }

  protected:
    // Hidden until shown.
    void Start() override;
    void OnDestroy() override { Dispose(); }

    Engine::CompositeDisposable subscriptions;
};

} // namespace Hollowpine::Multiplication::App::UI::Dialogs
