#pragma once
// Turns quick taps on a button into one double click: taps belong together while no
// more than the interval passes between them, and two or more of them raise the event
// once, when the group has ended. A single tap raises nothing.
#include "Engine/Core/Object.h"
#include "Engine/Reactive/Subject.h"
#include "Engine/Reactive/Unit.h"
#include "Infrastructure/ReactiveBaseComponent.h"

namespace Engine {
class Button;
}

namespace Hollowpine::Multiplication::App::UI::Dialogs {

class ButtonDoubleClickEventProvider : public Infrastructure::ReactiveBaseComponent {
  public:
    // Editor fields.
    Engine::Ref<Engine::Button> targetButton;
    float throatleIntervalInSeconds = 0.3f;

    // The scene binds its handlers here.
    [[nodiscard]] Engine::Observable<Engine::Unit> DoubleClick() const { return doubleClick.AsObservable(); }

  protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void Update() override;

  private:
    Engine::Subject<Engine::Unit> doubleClick;
    int clicksInGroup = 0;
    double lastClickAt = 0;
};

} // namespace Hollowpine::Multiplication::App::UI::Dialogs
