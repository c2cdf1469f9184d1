/*
 * Maps the number formats to the names they are stored under and back, the parser searching
 * through ToString so that the names are written in one place.
 */
#include "Multiplication/App/Player/GameNumbersFormat.h"

namespace Hollowpine::Multiplication::App::Player {

std::string_view ToString(GameNumbersFormat format) {
    switch (format) {
    case GameNumbersFormat::Normal: return "Normal";
    case GameNumbersFormat::EastArabic: return "EastArabic";
    }
    // Reached only by a value outside the enumeration.
    return {};
}

std::optional<GameNumbersFormat> TryParseGameNumbersFormat(std::string_view name) {
    // A new format has to join this list too, or its stored name will not be recognised. The
    // comparison is exact, so "normal" gives none.
    for (const auto format : {GameNumbersFormat::Normal, GameNumbersFormat::EastArabic}) {
        if (ToString(format) == name) return format;
    }
    return std::nullopt;
}

} // namespace Hollowpine::Multiplication::App::Player
