#pragma once
// One hint of the error explanation: a key and its localized text.
#include <functional>
#include <optional>
#include <string>

namespace Hollowpine::Multiplication::Problems::Configuration {

// A text of the string tables: the entry name and the English text used when the
// current locale has no translation.
struct LocalizedText {
    std::string entry;
    std::string english;
};

// Looks an entry up in the current locale; empty when the locale lacks it.
using LocalizedTextLookup = std::function<std::optional<std::string>(const std::string& entry)>;

struct ProblemTipConfiguration {
    int key = -1;
    std::optional<LocalizedText> text;

    // The text in the current locale (English without a lookup or a translation);
    // the empty string when no text is set.
    [[nodiscard]] std::string GetLocalizedText(const LocalizedTextLookup& lookup = {}) const;
};

} // namespace Hollowpine::Multiplication::Problems::Configuration
