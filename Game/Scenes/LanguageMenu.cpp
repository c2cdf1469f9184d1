#include "Game/Scenes/LanguageMenu.h"

#include "Engine/Core/Component.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Localization/LocalizationSettings.h"
#include "Engine/Reactive/Disposable.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiFactory.h"
#include "Infrastructure/Settings/SettingsStringVariable.h"
#include "Multiplication/Localization/DeviceLanguageLocaleSelector.h"
#include "Multiplication/App/UI/Dialogs/ModalBackKey.h"
#include "Multiplication/Localization/LocaleDropdown.h"
#include "Multiplication/UI/Palette.h"

#include <memory>
#include <string>

namespace Hollowpine::Game {
namespace {
// From the canvas's top edge to the bottom of the title banner of the screens that hold
// the menu (banner at y 440, 130 tall), and a little air.
constexpr float TitleRowHeight = 540.0f - (440.0f - 65.0f) + 10.0f;

// The open list covers the screen: the back key closes it first, as a tap beside it does,
// and leaves the screen only once it is closed.
class BackKeyClosesList : public Engine::Component {
  public:
    Engine::Ref<Engine::Dropdown> list;

  protected:
    void Update() override {
        const bool open = list && list->IsExpanded();
        if (open == claimed) return;
        claimed = open;
        backKey.Dispose();
        if (open)
            backKey = Multiplication::App::UI::Dialogs::ModalBackKey::Claim([weak = list] {
                if (auto* shown = weak.Get()) shown->Hide();
            });
    }
    void OnDisable() override {
        backKey.Dispose();
        claimed = false;
    }

  private:
    bool claimed = false;
    Engine::Disposable backKey;
};

// The grid of languages is read the way the chosen language is: from the top right in
// Arabic and Hebrew. Followed every frame, as the language can change while the screen shows.
class GridFollowsReadingOrder : public Engine::Component {
  public:
    Engine::Ref<Engine::Dropdown> list;

  protected:
    void Update() override {
        if (auto* shown = list.Get()) {
            const std::string& code = Engine::LocalizationSettings::SelectedLocale().Code();
            shown->gridFromTheRight = code == "ar" || code == "he";
        }
    }
};
} // namespace

Engine::Dropdown& CreateLanguageMenu(Engine::SceneObject& parent, Engine::Vector2 position) {
    const auto& palette = Multiplication::UI::Palette::Game();
    auto& list = Engine::Ui::CreateDropdown(parent, "LanguageMenu", {}, position, {760, 120});
    if (auto* caption = list.captionText.Get()) {
        caption->color = palette["ink"];
        caption->fontSize = palette.TypeSize("body");
    }
    // Every language at a finger's size: the open list is a grid over the screen.
    list.itemHeight = 100.0f;
    list.fontSize = palette.TypeSize("body");
    // The open grid leaves the screen's title row (the banner and the back button) seen.
    list.gridTopInset = TitleRowHeight;
    auto& menu = list.GetSceneObject().AddComponent<Multiplication::Localization::LocaleDropdown>();
    menu.dropdown = &list;
    auto code = std::make_shared<Infrastructure::Settings::SettingsStringVariable>();
    code->settingsKeyName = Multiplication::Localization::DeviceLanguageLocaleSelector::SelectedLocaleCodeKey;
    menu.localizationCode = std::move(code);
    list.GetSceneObject().AddComponent<BackKeyClosesList>().list = Engine::Ref<Engine::Dropdown>(&list);
    list.GetSceneObject().AddComponent<GridFollowsReadingOrder>().list = Engine::Ref<Engine::Dropdown>(&list);
    return list;
}

} // namespace Hollowpine::Game
