#pragma once
// One hint of the error explanation: a key and its localized text.
#include "Engine/Localization/LocalizedString.h"

#include <optional>
#include <string>

namespace Hollowpine::Multiplication::Problems::Configuration {

struct ProblemTipConfiguration {
    int key = -1;
    // An entry of the string tables ("ProblemTips", "Zero").
    std::optional<Engine::LocalizedString> text;

    // The text in the selected locale (English where it has none); the empty string
    // when no text is set.
    [[nodiscard]] std::string GetLocalizedText() const;
};

} // namespace Hollowpine::Multiplication::Problems::Configuration
