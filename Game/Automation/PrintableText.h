#pragma once
// Script text shown in messages on a terminal. A script may hold any bytes, and an escape
// sequence echoed raw would recolour, retitle or clear the terminal of whoever reads the
// message; such bytes are written as \xNN instead.
#include <string>
#include <string_view>

namespace Hollowpine::Game::Automation {

// text with every control character (C0, DEL and C1) and every byte that is not part of
// well-formed UTF-8 written as \xNN, one per byte; everything else, letters of any
// script included, as it is.
[[nodiscard]] std::string Printable(std::string_view text);

} // namespace Hollowpine::Game::Automation
