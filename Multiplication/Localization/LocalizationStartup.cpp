#include "Multiplication/Localization/LocalizationStartup.h"

#include "Engine/Localization/LocalizationSettings.h"
#include "Engine/Render/FontLibrary.h"
#include "Engine/UI/RightToLeftText.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/Localization/CommandLineLocaleSelector.h"
#include "Multiplication/Localization/DeviceLanguageLocaleSelector.h"
#include "Multiplication/Localization/LocalizationSelectedLocale.h"

#include <algorithm>
#include <memory>

namespace Hollowpine::Multiplication::Localization {
namespace {
bool languageIsForThisRunOnly = false;
} // namespace

bool LocalizationStartup::LanguageIsForThisRunOnly() { return languageIsForThisRunOnly; }

void LocalizationStartup::SetLanguageIsForThisRunOnly(bool forThisRunOnly) { languageIsForThisRunOnly = forThisRunOnly; }

void LocalizationStartup::InitializeOnLoad(const std::string& testerLanguage) {
    DeviceLanguageLocaleSelector::InitializeOnLoad();
    if (!testerLanguage.empty()) CommandLineLocaleSelector::Install(testerLanguage);
    // Chosen before the first frame, so that nothing shows a text in another language first.
    std::string wanted = testerLanguage;
    std::replace(wanted.begin(), wanted.end(), '_', '-');
    SetLanguageIsForThisRunOnly(!wanted.empty() && Engine::LocalizationSettings::SelectedLocale().HasCodeIgnoringCase(wanted));
    App::Player::GameState::UseLocalization(std::make_shared<LocalizationSelectedLocale>());
    // Right-to-left fields show Eastern Arabic digits exactly while the stored numbers
    // format asks for them, from the first text drawn on.
    App::Player::GameState::UseEastArabicNumbersSwitch(&Engine::RightToLeftText::SetUseEastArabicNumbers);
    Engine::RightToLeftText::SetUseEastArabicNumbers(App::Player::GameState::NumbersFormat().Value() ==
                                                     App::Player::GameNumbersFormat::EastArabic);
    // Han text is drawn with the face of the selected language (Japanese, Korean, Simplified
    // or Traditional Chinese). Run scope: the subscription lives as long as the program.
    (void)Engine::LocalizationSettings::SelectedLocaleAsObservable().Subscribe(
        [](const Engine::Locale& locale) { Engine::FontLibrary::SetTextLanguage(locale.Code()); });
}

} // namespace Hollowpine::Multiplication::Localization
