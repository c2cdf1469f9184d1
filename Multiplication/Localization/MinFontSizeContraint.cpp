/*
 * Holds a group of text fields to one common size limit. Start records the maximum each field was
 * authored with, LateUpdate brings all maxima to the smallest current size, and a locale change
 * puts the recorded values back. authoredMaxima runs parallel to textFields, so that list must not
 * grow or be reordered after Start.
 */
#include "Multiplication/Localization/MinFontSizeContraint.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Localization/LocalizationSettings.h"

#include <algorithm>
#include <limits>

namespace Hollowpine::Multiplication::Localization {

void MinFontSizeContraint::Start() {
    if (textFields.empty()) throw Engine::InvalidOperationException("MinFontSizeContraint needs at least one text field");
    // An empty reference still takes a slot, so that the indexes of both lists agree.
    for (const auto& field : textFields) authoredMaxima.push_back(field ? field->maxFontSize : 0.0f);
    Engine::LocalizationSettings::SelectedLocaleChanged()
        .Subscribe([weak = Engine::Ref<MinFontSizeContraint>(this)](const Engine::Locale&) {
            // The subscription belongs to the scene object and may outlive this component, hence
            // the weak reference.
            auto* self = weak.Get();
            if (!self) return;
            for (std::size_t i = 0; i < self->textFields.size(); ++i)
                if (auto* text = self->textFields[i].Get()) text->maxFontSize = self->authoredMaxima[i];
        })
        .AddTo(GetSceneObject());
}

void MinFontSizeContraint::LateUpdate() {
    float smallest = std::numeric_limits<float>::max();
    for (const auto& field : textFields)
        if (const auto* text = field.Get()) smallest = std::min(smallest, text->FontSize());
    // The starting value is still there when no field is left to measure.
    if (smallest == std::numeric_limits<float>::max()) return;
    // Sizes of 40, 32 and 36 give all three fields a maximum of 32.
    for (const auto& field : textFields)
        if (auto* text = field.Get(); text && text->maxFontSize != smallest) text->maxFontSize = smallest;
}

} // namespace Hollowpine::Multiplication::Localization
