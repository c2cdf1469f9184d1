#pragma once
// Chooses the locale a run starts in: the player's stored choice, else the first of
// the desktop's languages (in the order of its LANGUAGE list) that the game has a
// table for, else English; a build for China starts in Chinese and a build for
// Arabic in Arabic until the player picks another language.
#include "Engine/Localization/IStartupLocaleSelector.h"
#include "Multiplication/Localization/DeviceLanguage.h"

#include <string>
#include <vector>

namespace Hollowpine::Multiplication::Localization {

// What the choice reads besides the stored code: the environment and the build.
struct DeviceEnvironment {
    EnvironmentReader variables;
    bool isBuildForChina = false;
    bool isBuildForArabic = false;

    // This process's environment and this build's facts.
    [[nodiscard]] static DeviceEnvironment Current();
};

class DeviceLanguageLocaleSelector : public Engine::IStartupLocaleSelector {
  public:
    // The encrypted preference that keeps the code of the locale the player chose.
    static constexpr const char* SelectedLocaleCodeKey = "App.SelectedLocaleCode";

    DeviceLanguageLocaleSelector() : DeviceLanguageLocaleSelector(DeviceEnvironment::Current()) {}
    explicit DeviceLanguageLocaleSelector(DeviceEnvironment environment) : environment_(std::move(environment)) {}

    // Once per run, right after the first scene has loaded: this selector alone
    // decides the first locale.
    static void InitializeOnLoad();

    // The stored choice, else the device languages in turn, matched against the
    // available locales ignoring letter case; English when nothing matches. Two available
    // locales that differ only in letter case fail with an invalid-operation error.
    [[nodiscard]] Engine::Locale GetStartupLocale(const std::vector<Engine::Locale>& availableLocales) override;

    // The locale code the first device language gives ("uk" on a Ukrainian device,
    // "zh-hans" for Chinese without script); empty for a language the game does not know.
    [[nodiscard]] static std::string GetSystemLanguage();
    [[nodiscard]] static std::string GetSystemLanguage(const DeviceEnvironment& environment);

    // The codes of every device language, most wanted first (one code in a build that
    // forces a language). Logs the first language.
    [[nodiscard]] static std::vector<std::string> GetSystemLanguages(const DeviceEnvironment& environment);

    // The code of a device language; empty for none.
    [[nodiscard]] static std::string CodeOf(SystemLanguage language);

  private:
    DeviceEnvironment environment_;
};

} // namespace Hollowpine::Multiplication::Localization
