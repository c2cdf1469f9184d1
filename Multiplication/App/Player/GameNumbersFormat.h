#pragma once
#include <optional>
#include <string_view>

namespace Hollowpine::Multiplication::App::Player {

// How numbers are written; stored by name.
enum class GameNumbersFormat : int {
    Normal = 0,     // Western digits
    EastArabic = 1, // Eastern Arabic digits
};

[[nodiscard]] std::string_view ToString(GameNumbersFormat format);
[[nodiscard]] std::optional<GameNumbersFormat> TryParseGameNumbersFormat(std::string_view name);

} // namespace Hollowpine::Multiplication::App::Player
