/*
 * Ties a text field to one localized entry through a single subscription, which SetEntry replaces.
 */
#include "Multiplication/App/Levels/LocalizedLabel.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Text.h"

namespace Hollowpine::Multiplication::App::Levels {

void LocalizedLabel::SetEntry(const Engine::LocalizedString& value) {
    // Disposed before anything else, so the earlier entry can no longer write to the text, even
    // when the new one is empty.
    subscription.Dispose();
    entry = value;
    auto* text = GetSceneObject().GetComponent<Engine::Text>();
    if (!text || entry.IsEmpty()) return;
    subscription = entry.StringChanged().Subscribe([text](const std::string& words) { text->SetText(words); });
}

LocalizedLabel& LocalizedLabel::On(Engine::Text& text) {
    auto& object = text.GetSceneObject();
    if (auto* found = object.GetComponent<LocalizedLabel>()) return *found;
    return object.AddComponent<LocalizedLabel>();
}

} // namespace Hollowpine::Multiplication::App::Levels
