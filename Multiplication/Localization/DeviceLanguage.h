#pragma once
// The device language of a Linux desktop, from the locale environment the way
// gettext reads it: LANGUAGE (a ':' list of preferences, the first language known
// here wins), then the first of LC_ALL, LC_MESSAGES and LANG that is set. As in
// gettext, LANGUAGE counts for nothing while the locale is C or POSIX.
#include "Multiplication/Localization/SystemLanguage.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Hollowpine::Multiplication::Localization {

// Reads one environment variable; nullopt when it is not set.
using EnvironmentReader = std::function<std::optional<std::string>(const char* name)>;

class DeviceLanguage {
  public:
    // The language of a locale name: "de_DE.UTF-8", "sr@latin", "zh_TW", "pt-BR",
    // "zh-Hant-HK". C, POSIX, an empty or malformed name and a language not in
    // SystemLanguage give Unknown. Chinese with a script or a region is Simplified or
    // Traditional; without either it is plain Chinese.
    [[nodiscard]] static SystemLanguage FromLocaleName(std::string_view name);

    [[nodiscard]] static SystemLanguage Read(const EnvironmentReader& environment);

    // The process's own environment.
    [[nodiscard]] static EnvironmentReader ProcessEnvironment();
};

} // namespace Hollowpine::Multiplication::Localization
