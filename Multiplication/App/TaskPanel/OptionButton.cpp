/*
 * Turns three reactive flags into what the child sees and can tap: whether the panel waits,
 * whether this number was tapped wrongly, and whether the typed digits begin it. The flag setters
 * only change values; the subscriptions made in Awake carry each change to the button and its
 * picture, until OnDestroy disposes of them.
 */
#include "Multiplication/App/TaskPanel/OptionButton.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Reactive/ObservableOperators.h"
#include "Engine/Reactive/Observables.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Infrastructure/Extensions/Observables.h"

#include <string>

namespace Hollowpine::Multiplication::App::TaskPanel {

void OptionButton::SetValue(std::int32_t number) {
    value = number;
    // A new number: what was typed for the old one says nothing about it.
    matchesTyped.SetValue(false);
    if (auto* text = label.Get()) text->SetText(std::to_string(number));
}

Engine::Observable<Engine::Unit> OptionButton::OnClickAsObservable() const {
    if (auto* control = button.Get()) return control->OnClickAsObservable();
    return Engine::Observables::Empty<Engine::Unit>();
}

void OptionButton::Awake() {
    if (!button) button = GetSceneObject().GetComponent<Engine::Button>();
    if (!label) label = GetSceneObject().GetComponentInChildren<Engine::Text>(true);

    auto notWrong = wrongAnswerSelected.AsObservable().Select([](const bool& wrong) { return !wrong; });
    // Both must hold, so a wrong mark keeps the button off even when the panel starts waiting
    // again.
    interactable.emplace(Infrastructure::Observables::AreAllTrue({waitingForUserInput.AsObservable(), notWrong}));
    interactable->AddTo(lifetime);
    interactable
        ->Subscribe([this](bool canTap) {
            if (auto* control = button.Get()) control->SetInteractable(canTap);
        })
        .AddTo(lifetime);
    wrongAnswerSelected.Subscribe([this](bool) { ShowPicture(); }).AddTo(lifetime);
    matchesTyped.Subscribe([this](bool) { ShowPicture(); }).AddTo(lifetime);
}

void OptionButton::ShowPicture() {
    auto* image = buttomImage.Get();
    if (!image) return;
    // The wrong mark outranks the typed match, and a match keeps the active look when typedSprite
    // has neither picture nor texture.
    if (wrongAnswerSelected.Value())
        image->sprite = nonActiveSprite;
    else if (matchesTyped.Value() && (!typedSprite.picture.empty() || typedSprite.texture))
        image->sprite = typedSprite;
    else
        image->sprite = activeSprite;
}

void OptionButton::OnDestroy() { lifetime.Dispose(); }

} // namespace Hollowpine::Multiplication::App::TaskPanel
