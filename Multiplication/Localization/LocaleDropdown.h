#pragma once
// The language menu of the settings: every available locale under its own name, in
// alphabetical order of those names, the selected one shown. Picking a language
// reports it, stores its code through `localizationCode` and selects it.
#include "Engine/Localization/Locale.h"
#include "Engine/UI/Dropdown.h"
#include "Infrastructure/ReactiveBaseComponent.h"
#include "Infrastructure/Variables/GlobalStringVariable.h"

#include <memory>
#include <vector>

namespace Hollowpine::Multiplication::Localization {

class LocaleDropdown : public Infrastructure::ReactiveBaseComponent {
  public:
    // Editor fields.
    Engine::Ref<Engine::Dropdown> dropdown;
    // In the settings, the string setting stored under "App.SelectedLocaleCode".
    std::shared_ptr<Infrastructure::Variables::GlobalStringVariable> localizationCode;
    // The locales in menu order, filled on activation.
    std::vector<Engine::Locale> availableLocales;

    // The value-change handler: sends "LanguageChanged", stores the code, selects the locale.
    void LocaleSelected(int index);

  protected:
    void OnActivate() override;
};

} // namespace Hollowpine::Multiplication::Localization
