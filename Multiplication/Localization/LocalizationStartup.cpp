#include "Multiplication/Localization/LocalizationStartup.h"

#include "Engine/Localization/LocalizationSettings.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/Localization/CommandLineLocaleSelector.h"
#include "Multiplication/Localization/DeviceLanguageLocaleSelector.h"
#include "Multiplication/Localization/LocalizationSelectedLocale.h"

#include <memory>

namespace Hollowpine::Multiplication::Localization {

void LocalizationStartup::InitializeOnLoad(const std::string& testerLanguage) {
    DeviceLanguageLocaleSelector::InitializeOnLoad();
    if (!testerLanguage.empty()) CommandLineLocaleSelector::Install(testerLanguage);
    // Chosen before the first frame, so that nothing shows a text in another language first.
    (void)Engine::LocalizationSettings::SelectedLocale();
    App::Player::GameState::UseLocalization(std::make_shared<LocalizationSelectedLocale>());
}

} // namespace Hollowpine::Multiplication::Localization
