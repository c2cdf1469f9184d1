/*
 * Maps game modes to their names and back; parsing compares against ToString, so both directions
 * share one spelling.
 */
#include "Multiplication/App/Problems/GameMode.h"

#include <string>

namespace Hollowpine::Multiplication {

std::string_view ToString(GameMode mode) {
    switch (mode) {
    case GameMode::x10: return "x10";
    case GameMode::x12: return "x12";
    case GameMode::Custom: return "Custom";
    }
    return {};
}

std::optional<GameMode> TryParseGameMode(std::string_view name) {
    // A mode left out of this list would have a name but never parse.
    for (const GameMode mode : {GameMode::x10, GameMode::x12, GameMode::Custom}) {
        if (ToString(mode) == name) return mode;
    }
    return std::nullopt;
}

} // namespace Hollowpine::Multiplication
