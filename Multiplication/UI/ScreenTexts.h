#pragma once
// The screens' texts come from the string tables (Content/Strings/<code>.po) and
// follow the selected locale: a text shown through these helpers is written again
// whenever the player picks another language, so no screen needs a restart.
#include "Engine/Localization/Locale.h"
#include "Engine/Localization/LocalizedString.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Button;
class Text;
} // namespace Engine

namespace Hollowpine::Multiplication::UI::ScreenTexts {

// Composes a text for a locale (for a sentence that takes other tables' texts).
using Composer = std::function<std::string(const Engine::Locale& locale)>;

// The entry "table.key" as a localized string.
[[nodiscard]] inline Engine::LocalizedString Entry(std::string table, std::string key) {
    return {std::move(table), std::move(key)};
}

// Shows the entry in the selected locale now and after every change of locale, for as
// long as the text's object lives; {0}, {1}, ... are filled from the arguments.
void Show(Engine::Text& text, const Engine::LocalizedString& entry, std::vector<std::string> arguments = {});
// Shows what `compose` makes of the selected locale, now and after every change.
void Show(Engine::Text& text, Composer compose);
// The label of a kit or engine button, shown as above (nothing when it has no label).
void ShowOn(Engine::Button& button, const Engine::LocalizedString& entry, std::vector<std::string> arguments = {});

} // namespace Hollowpine::Multiplication::UI::ScreenTexts
