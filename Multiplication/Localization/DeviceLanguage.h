#pragma once
// The device languages of a Linux desktop, from the locale environment the way
// gettext reads it: LANGUAGE (a ':' list of preferences, in the user's order), or,
// when it names no language known here, the first of LC_ALL, LC_MESSAGES and LANG
// that is set. As in gettext, LANGUAGE counts for nothing while the locale is C or
// POSIX.
#include "Multiplication/Localization/SystemLanguage.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

    // The known languages the user asks for, most wanted first, each once; empty when
    // the environment names none.
    [[nodiscard]] static std::vector<SystemLanguage> ReadAll(const EnvironmentReader& environment);

    // The first of ReadAll, Unknown for none.
    [[nodiscard]] static SystemLanguage Read(const EnvironmentReader& environment);

    // The process's own environment.
    [[nodiscard]] static EnvironmentReader ProcessEnvironment();
};

} // namespace Hollowpine::Multiplication::Localization
