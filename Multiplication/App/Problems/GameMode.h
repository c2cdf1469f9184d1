#pragma once
#include <optional>
#include <string_view>

namespace Hollowpine::Multiplication {

// Which tables the player practises; stored by name.
enum class GameMode : int {
    x10 = 0,
    x12 = 1,
    Custom = 2,
};

[[nodiscard]] std::string_view ToString(GameMode mode);
[[nodiscard]] std::optional<GameMode> TryParseGameMode(std::string_view name);

} // namespace Hollowpine::Multiplication
