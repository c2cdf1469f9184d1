#pragma once
// One offered number of the choice panel. It can be tapped while the panel waits and it
// has not been tapped wrongly in this task; a wrong tap greys it out.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Reactive/Disposable.h"
#include "Engine/Reactive/ReactiveProperty.h"
#include "Engine/Reactive/Unit.h"
#include "Engine/UI/Image.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Engine {
class Button;
class Text;
} // namespace Engine

namespace Hollowpine::Multiplication::App::TaskPanel {

class OptionButton : public Engine::Component {
  public:
    // Editor fields. `button` defaults to the button on the same object, `label` to the
    // first text field below it.
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Text> label;
    Engine::Ref<Engine::Image> buttomImage;
    Engine::UiSprite activeSprite;
    Engine::UiSprite nonActiveSprite;
    // The picture while the digits typed on a keyboard begin this option's number.
    Engine::UiSprite typedSprite;

    [[nodiscard]] std::int32_t Value() const { return value; }
    // Also writes the number into the label.
    void SetValue(std::int32_t number);
    [[nodiscard]] bool WaitingForUserInput() const { return waitingForUserInput.Value(); }
    void SetWaitingForUserInput(bool waiting) { waitingForUserInput.SetValue(waiting); }
    [[nodiscard]] bool WrongAnswerSelected() const { return wrongAnswerSelected.Value(); }
    void SetWrongAnswerSelected(bool wrong) { wrongAnswerSelected.SetValue(wrong); }
    // Whether the digits typed so far begin this option's number (shown on its picture).
    [[nodiscard]] bool MatchesTyped() const { return matchesTyped.Value(); }
    void SetMatchesTyped(bool matches) { matchesTyped.SetValue(matches); }
    // Waiting and not marked wrong; no value before creation.
    [[nodiscard]] bool Interactable() const {
        return interactable && interactable->HasValue() && interactable->Value();
    }

    // The clicks of the button (nothing when it has none).
    [[nodiscard]] Engine::Observable<Engine::Unit> OnClickAsObservable() const;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void ShowPicture();

    Engine::ReactiveProperty<bool> waitingForUserInput{false};
    Engine::ReactiveProperty<bool> wrongAnswerSelected{false};
    Engine::ReactiveProperty<bool> matchesTyped{false};
    std::optional<Engine::ReadOnlyReactiveProperty<bool>> interactable;
    std::int32_t value = 0;
    Engine::CompositeDisposable lifetime;
};

} // namespace Hollowpine::Multiplication::App::TaskPanel
