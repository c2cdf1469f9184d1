/*
 * Creates a dropdown with no options of its own, styles it from the game palette and attaches the
 * component that ties it to the locales and the stored language code.
 */
#include "Game/Scenes/LanguageMenu.h"

#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiFactory.h"
#include "Infrastructure/Settings/SettingsStringVariable.h"
#include "Multiplication/Localization/DeviceLanguageLocaleSelector.h"
#include "Multiplication/Localization/LocaleDropdown.h"
#include "Multiplication/UI/Palette.h"

#include <memory>

namespace Hollowpine::Game {

Engine::Dropdown& CreateLanguageMenu(Engine::SceneObject& parent, Engine::Vector2 position) {
    const auto& palette = Multiplication::UI::Palette::Game();
    auto& list = Engine::Ui::CreateDropdown(parent, "LanguageMenu", {}, position, {760, 120});
    // The caption reference can be empty, so its style is set only when there is one.
    if (auto* caption = list.captionText.Get()) {
        caption->color = palette["ink"];
        caption->fontSize = palette.TypeSize("body");
    }
    // Every language at a finger's size: the open list is a grid over the screen.
    list.itemHeight = 110.0f;
    list.fontSize = palette.TypeSize("body");
    auto& menu = list.GetSceneObject().AddComponent<Multiplication::Localization::LocaleDropdown>();
    menu.dropdown = &list;
    // This variable is created here for this menu, but its key is the one the device language
    // selector uses, so both refer to the same stored choice.
    auto code = std::make_shared<Infrastructure::Settings::SettingsStringVariable>();
    code->settingsKeyName = Multiplication::Localization::DeviceLanguageLocaleSelector::SelectedLocaleCodeKey;
    menu.localizationCode = std::move(code);
    return list;
}

} // namespace Hollowpine::Game
