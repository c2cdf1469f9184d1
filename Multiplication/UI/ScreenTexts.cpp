/*
 * Keeps texts in step with the selected locale. The button form finds its label and calls the
 * entry form, which wraps the entry in a composer; the composer form alone subscribes and writes
 * the text.
 */
#include "Multiplication/UI/ScreenTexts.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Localization/LocalizationSettings.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"

namespace Hollowpine::Multiplication::UI::ScreenTexts {

void Show(Engine::Text& text, Composer compose) {
    // The subscription lives with the text's object, so the text is never written after it is gone.
    Engine::LocalizationSettings::SelectedLocaleAsObservable()
        .Subscribe([&text, compose = std::move(compose)](const Engine::Locale& locale) {
            // An empty locale leaves the text as it was, and compose is not called.
            if (!locale.IsEmpty()) text.SetText(compose(locale));
        })
        .AddTo(text.GetSceneObject());
}

void Show(Engine::Text& text, const Engine::LocalizedString& entry, std::vector<std::string> arguments) {
    // Entry and arguments are captured by value, because the callback runs again after this call
    // has returned.
    Show(text, [entry, arguments = std::move(arguments)](const Engine::Locale& locale) {
        return entry.GetLocalizedStringIn(locale, arguments);
    });
}

void ShowOn(Engine::Button& button, const Engine::LocalizedString& entry, std::vector<std::string> arguments) {
    if (auto* label = button.GetSceneObject().GetComponentInChildren<Engine::Text>(true))
        Show(*label, entry, std::move(arguments));
}

} // namespace Hollowpine::Multiplication::UI::ScreenTexts
